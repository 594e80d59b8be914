#pragma once
// A parameter group (level type 8): a named group in the composition order
// with nothing of its own, made with the effect elements that need one. Its
// name never changes and is never decorated; it has no frames.

#include "AS_ClonableLevel.h"
#include "AS_CommonParamGroupLevel.h"
#include "DB_PersistentTypeIds.h"

class AS_ParamGroupLevel : public AS_ClonableLevel
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_ParamGroupLevel;

    // For reading: no shared data until the body is read.
    AS_ParamGroupLevel();
    AS_ParamGroupLevel(DopeSheetLevelId id, AS_CommonParamGroupLevel* common);

    static AS_ParamGroupLevel* BuildLevel(const UT_String& name, const DopeSheetLevelId& id);

    UT_String GetDecoratedLevelName() const override { return GetLevelName(); }
    void SetLevelName(const UT_String&) override {}
    void ClearModifiedFlag(bool) override {}
    long Range() const override { return 0; }
    long FirstFrame() const override { return 0; }
    long LastFrame() const override { return 0; }
    void Draw(CGraphicOps&, int) override {}

    // The drag property record: the level base's, then the shared level
    // properties, which dropping skips. The payload entry belongs to the
    // drag-and-drop library.
    void StoreLevelProperties(CPersistentStore& store) const;
    DD_DragDataStore* CreateLevelProperties() override { return nullptr; }
    void DropProperties(CPersistentStore& store, bool takeAnnotation) override;
    bool DropSequence(long, long, CPersistentObjBase&, const DD_DropMode&, DD_SharedCellsBankList&,
                      DB_RegisterObjList&, bool, const AS_DopeSheetId&) override
    {
        return false;
    }
    CPersistentObjBase* CreateSequence(long, long, DB_RegisterObjList&, const DD_DragMode&,
                                       const AS_DopeSheetId&) override
    {
        return nullptr;
    }

protected:
    bool AcceptsCommon(const AS_CommonLevel& common) const override;
};
