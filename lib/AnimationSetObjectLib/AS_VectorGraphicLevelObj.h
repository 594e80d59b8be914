#pragma once
// A vector drawing element. At this stage it holds no drawings or cells: it
// has a name, clones and a place in the scene.

#include "AS_ClonableLevel.h"
#include "AS_CommonVectorDrawingLevel.h"
#include "DB_PersistentTypeIds.h"

class AS_VectorGraphicLevelObj : public AS_ClonableLevel
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_VectorGraphicLevelObj;

    AS_VectorGraphicLevelObj();
    AS_VectorGraphicLevelObj(AS_CommonVectorDrawingLevel* common, const DopeSheetLevelId& id);

    // A new element on new shared data whose id is the level id.
    static AS_VectorGraphicLevelObj* BuildLevel(const UT_String& name, const DopeSheetLevelId& id);

    void ClearModifiedFlag(bool) override {}
    long Range() const override { return 0; }
    long FirstFrame() const override { return 0; }
    long LastFrame() const override { return -1; }
    void Draw(CGraphicOps&, int) override {}

    // The element holds no cells or drawings yet, and the payload entries of
    // a drag live in the drag-and-drop library: nothing is created, dropped
    // or copied. Callers treat null and false as "nothing to do".
    DD_DragDataStore* CreateLevelProperties() override { return nullptr; }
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

    AS_ClonableLevel* Duplicate(const UT_String& name, DopeSheetLevelId id, bool copyData) const override;
    bool IsDuplicatable() const override { return true; }
    AS_ClonableLevel* Clone(const DopeSheetLevelId& id, bool copyData) const override;
    bool IsClonable() const override { return true; }

protected:
    bool AcceptsCommon(const AS_CommonLevel& common) const override;
};
