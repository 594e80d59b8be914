#pragma once
// The dragged elements of one scene, each with its ownership flag, with the
// name of the drag and the id of the scene they come from.

#include "AS_DopeSheetId.h"
#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"
#include "DD_OwnedItems.h"
#include "UT_String.h"

class DD_DragLevel;

class DD_DragLevelList : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragLevelList;

    DD_DragLevelList() = default;
    DD_DragLevelList(const UT_String& name, const AS_DopeSheetId& sceneId);
    ~DD_DragLevelList() override;
    DD_DragLevelList(const DD_DragLevelList&) = delete;
    DD_DragLevelList& operator=(const DD_DragLevelList&) = delete;

    // The count, each level's presence and typed object, then the name
    // (from version 45) and the scene id (from version 51). A typed level of
    // another class is kept as null.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    virtual void AddLevel(DD_DragLevel* level, bool owned);
    virtual unsigned int CountLevel() const { return m_levels.Count(); }
    // Null for an absent level or past the end.
    virtual DD_DragLevel* GetLevel(unsigned int index) const;
    virtual DD_DragLevel* ChangeOwnership(unsigned int index, bool owned);

    const UT_String& GetName() const { return m_name; }
    AS_DopeSheetId GetSceneId() const { return m_sceneId; }

private:
    DD_OwnedItems<DD_DragLevel> m_levels;
    UT_String m_name;
    AS_DopeSheetId m_sceneId;
};
