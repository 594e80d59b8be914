#pragma once
// A placed element for the tests: the element base with a fixed drawing box
// and nothing drawn, on the shared data of a vector drawing element.

#include "AS_BaseLevelElement.h"
#include "AS_CommonVectorDrawingLevel.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"

class AS_TestElement : public AS_BaseLevelElement
{
public:
    explicit AS_TestElement(DopeSheetLevelId id = DopeSheetLevelId(2001))
        : AS_BaseLevelElement(
              new AS_CommonVectorDrawingLevel(UT_String("Element"), AS_CommonLevelId(id.GetValue())), id,
              AS_VECTOR_LEVEL)
    {
    }
    AS_TestElement(const AS_TestElement& source, DopeSheetLevelId id)
        : AS_BaseLevelElement(source.GetCommon(), id, AS_VECTOR_LEVEL, source.GetCommonPegLevel())
    {
    }

    long Range() const override { return 0; }
    long FirstFrame() const override { return 0; }
    long LastFrame() const override { return -1; }
    void Draw(CGraphicOps&, int) override {}
    GR_Box2d GetBBox(int) const override { return box; }
    bool IsIntersecting(int, const GR_BezierPath2d&) const override { return false; }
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

    GR_Box2d box;
};

// Writes with the element's Store at a version, reads into a new element.
inline void AS_StoreAndLoad(const AS_TestElement& from, AS_TestElement& to, int version)
{
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    store.SetFileVersion(version);
    from.Store(store);
    store.Rewind();
    to.Load(store);
}
