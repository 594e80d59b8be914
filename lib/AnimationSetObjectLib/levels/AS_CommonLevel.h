#pragma once
// The data a level shares with its clones: the name, the clone numbering and
// the shared-data id. Reference counted; the last holder deletes it.

#include "AS_LevelIds.h"
#include "CPersistentObjBase.h"
#include "UT_ShareBase.h"
#include "UT_String.h"

class AS_CommonLevel : public CPersistentObjBase, public UT_ShareBase
{
public:
    AS_CommonLevel() = default;
    AS_CommonLevel(const UT_String& name, const AS_CommonLevelId& id);

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    virtual void SetLevelName(const UT_String& name);
    virtual const UT_String& GetLevelName() const { return m_name; }
    virtual void ClearModifiedFlag(bool) {}

    AS_CommonLevelId GetId() const { return m_id; }
    void SetId(const AS_CommonLevelId& id) { m_id = id; }
    int GetLastCloneNumber() const { return m_lastCloneNumber; }
    // Numbers are never given twice, also across saves.
    int TakeNextCloneNumber() { return ++m_lastCloneNumber; }

    // The drag property record: the body of Store. Reading it back leaves
    // this object's name and ids alone.
    void StoreLevelProperties(CPersistentStore& store) const;
    static void LoadLevelProperties(CPersistentStore& store);

private:
    UT_String m_name;
    int m_lastCloneNumber = -1;
    AS_CommonLevelId m_id = kNoLevelId;
};
