#pragma once
// A drawing element: frame by frame, its cells name one of the drawings of
// its shared data (or none). Clones share the drawings and keep their own
// cells. The vector and bitmap kinds differ only in their shared data and a
// few answers.

#include "AS_BaseLevelElement.h"
#include "AS_CommonDrawingLevel.h"
#include "AS_NamedCellLevelInterface.h"
#include "CDopeSheetCellObj.h"
#include "GR_Box2d.h"

#include <vector>

class GR_BezierPath2d;
class GR_DrawingObj;

class AS_DrawingLevelObj : public AS_BaseLevelElement, public AS_NamedCellLevelInterface
{
public:
    AS_DrawingLevelObj(AS_CommonDrawingLevel* common, const DopeSheetLevelId& id,
                       const AS_DopeSheetLevelType& type);
    // The element's peg data are a copy of the source's (a clone or a duplicate).
    AS_DrawingLevelObj(AS_CommonDrawingLevel* common, const DopeSheetLevelId& id,
                       const AS_DopeSheetLevelType& type, AS_CommonPegLevel* pegSource);

    // The element body, its placement, then the cells. Reading takes the
    // stream's colour context.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;
    void StoreWithoutCommon(CPersistentStore& store) const override;
    void LoadWithoutCommon(CPersistentStore& store) override;

    void ClearModifiedFlag(bool flag) override;
    // The frames from the first to the last cell naming a drawing; 0 without one.
    long Range() const override;
    // Whether no frame from first to last shows a drawing.
    bool IsEmpty(long first, long last) override;
    long FirstFrame() const override;
    long LastFrame() const override;
    long LastDrawableFrame() const override { return LastFrame(); }
    // The level's and its drawings' folder.
    void SetRootDir(const PL_FileSpec& folder) override;
    UT_String GetExtension() const override;
    UT_String GetSubDir() const override;
    // The drawing shown at the frame, as an outline in outline mode.
    void Draw(CGraphicOps& ops, int frame) override;
    // Unloads the drawings when this is their last holder.
    void PurgeForDelete() override;
    void DeleteAllFiles() override;
    // The placement and the cells.
    void CloneData(AS_DopeSheetLevelObj* other) const override;

    bool IsIntersecting(int frame, const GR_BezierPath2d& path) const override;
    // The world box of the drawing shown at the frame, empty without one.
    GR_Box2d GetBBox(int frame) const override;
    // Gives a drawing what it takes of the element (a vector drawing its pivot).
    virtual void CopyPivotToDrawing(GR_DrawingObj*) {}

    // The payload entries of a drag live in the drag-and-drop library above:
    // nothing is created, dropped or copied from here.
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

    // Cells; a frame past the end reads as an empty cell.
    const std::vector<CDopeSheetCellObj>& GetCells() const { return m_cells; }
    DopeSheetDrawingId GetCellDrawingId(unsigned int frame) const;
    void SetCellDrawingId(DopeSheetDrawingId id, unsigned int frame) override;
    // Extends the list with empty cells as needed; notes stay.
    void SetCellDrawingId(DopeSheetDrawingId id, unsigned int frame, unsigned int count) override;
    UT_String GetCellAnnotation(int frame) const;
    // The cell must exist.
    void SetCellAnnotation(int frame, const UT_String& annotation);
    // One cell (an empty one past the end), for undoable cell commands.
    void StoreCell(CPersistentStore& store, unsigned int frame) const;
    void LoadCell(CPersistentStore& store, unsigned int frame);
    void CreateCells(int frame, bool insert, int count) override;
    // Removes or clears the cells of the range as the drop mode says, with
    // the peg keys of the range when it names a peg function.
    void DeleteCells(int frame, int count, const DD_DropMode& mode) override;
    // Cleared cells may take the drawing before them (the hold flag), up to
    // the end of its exposure towards target (the to-end flag).
    void DeleteCells(int frame, int count, const DD_DropMode& mode, int target) override;
    int ComputeDeleteCellsRange(int frame, int count, const DD_DropMode& mode, int target) override;
    // Clears count cells from frame (keeping the frames).
    void EmptyCells(unsigned int frame, unsigned int count, bool withPeg);
    // How many frames a held drawing covers when count frames at frame are
    // removed towards target (-1: no target).
    int GetNumberFrameToRemove(int frame, int count, int target) const;
    void SetTiming(unsigned int frame, int count, int length, int& first, int& end) override;
    int GetCurrentExposure(int& frame) override;
    int GetRangeTiming(const int& first, const int& last, std::vector<int>& lengths) override;
    // The index of the last cell, 0 without cells.
    long ComputeMaxRange() const;

    // Drawings.
    AS_CommonDrawingLevel* GetCommon() const;
    AS_DopeSheetDrawingObj* GetDrawing(unsigned int frame) const;
    AS_DopeSheetDrawingObj* GetDrawing(DopeSheetDrawingId id) const;
    AS_DopeSheetDrawingObj* GetDrawing(const UT_String& suffix) const;
    DopeSheetDrawingId FindDrawing(const UT_String& suffix) override;
    UT_String GetNextDrawingName() const;
    AS_DopeSheetDrawingObj* CreateDopeSheetDrawingObj(const UT_String& suffix);
    AS_DopeSheetDrawingObj* CreateDopeSheetDrawingObj();
    bool CanCreateDrawing() override { return true; }
    DopeSheetDrawingId CreateDrawing(const UT_String& suffix) override;
    DopeSheetDrawingId CreateDrawing() override;
    // Cells naming it stay as they are.
    void DeleteDrawing(const DopeSheetDrawingId& id);
    void LockDrawing(const DopeSheetDrawingId& id, bool locked);
    void StoreDrawing(CPersistentStore& store, const DopeSheetDrawingId& id);
    DopeSheetDrawingId LoadDrawing(CPersistentStore& store);
    // Reads a drawing object from the store in the element's colour context
    // and gives it to the drawing of that id; discarded when there is none.
    void SetDrawingFromDataStore(DopeSheetDrawingId id, CPersistentStore& store, const AS_DopeSheetId& scene);
    AS_CommonDrawingLevel::DrawingMap::iterator BeginDrawing() const;
    AS_CommonDrawingLevel::DrawingMap::iterator EndDrawing() const;

    CM_PaletteList* GetPalettes() const { return m_palettes; }
    AS_DopeSheetId GetDopeSheetId() const { return m_scene; }
    // The element's and its shared data's.
    void SetColorContext(CM_PaletteList* palettes, const AS_DopeSheetId& scene);

    // Names.
    // "<element>-<suffix>" of the drawing at frame, or empty.
    UT_String GetCellName(unsigned int frame) const;
    void GetCellName(unsigned int frame, AS_MediaName& name) override;
    void GetNameCol(std::vector<AS_MediaName>& names) override;
    // The count cells from frame show the drawing of that suffix, or are empty.
    void SetCellName(const UT_String& suffix, unsigned int frame, unsigned int count);
    void SetCellName(const AS_MediaName& names, int index, unsigned int frame, unsigned int count) override;
    // Numbers (1 and above) in numeric order, anything else as text.
    static bool DrawingNameSortPred(const UT_String& a, const UT_String& b);

protected:
    // Clone and Duplicate of the kinds: a new element of the kind on the
    // given shared data.
    template <class Level, class Common>
    Level* MakeCopy(Common* common, const DopeSheetLevelId& id, bool copyData, bool copyDrawings) const;

private:
    void ExtendCells(std::size_t size);
    // Removal mode 0 removes the cells, any other clears them.
    void DeleteCellRange(int frame, int count, const DD_DropMode& mode, bool withPeg);
    void StoreOwnPart(CPersistentStore& store) const;
    void LoadOwnPart(CPersistentStore& store);

    CM_PaletteList* m_palettes = nullptr;
    AS_DopeSheetId m_scene;
    std::vector<CDopeSheetCellObj> m_cells;
};

template <class Level, class Common>
Level* AS_DrawingLevelObj::MakeCopy(Common* common, const DopeSheetLevelId& id, bool copyData,
                                    bool copyDrawings) const
{
    auto* copy = new Level(id, common, GetCommonPegLevel());
    copy->SetColorContext(m_palettes, m_scene);
    AS_BaseLevelElement::CloneCore(copy);
    copy->SetRootDir(GetRootDir());
    if (copyData)
        CloneData(copy);
    if (copyDrawings)
        copy->GetCommon()->CloneDrawings(GetCommon());
    return copy;
}
