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

#include <set>
#include <vector>

class DD_DragFrame;
class DD_DragSequence;
class DD_DrawingUpdateInfoCol;
class DD_SharedCellsBank;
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

    // Drag and drop. The property record: the level base's, then the
    // element's placement and motion.
    DD_DragDataStore* CreateLevelProperties() override;
    void DropProperties(CPersistentStore& store, bool apply) override;
    // The cells frame .. frame + count - 1 as a DD_DragSequence of DD_DragFrame
    // (null for an empty cell), with the element's start offset attached.
    CPersistentObjBase* CreateSequence(long frame, long count, DB_RegisterObjList& registered,
                                       const DD_DragMode& mode, const AS_DopeSheetId& scene) override;
    // Appends one frame for the drawing (none for null); with its object when
    // asked and readable.
    void StoreDrawingIntoSequence(AS_DopeSheetDrawingObj* drawing, const UT_String& annotation,
                                  bool withObject, DD_DragSequence& sequence, DB_RegisterObjList& registered,
                                  const AS_DopeSheetId& scene);
    // One drawing, or every drawing for null; count receives the frames made.
    DD_DragSequence* CreateDrawingSequence(AS_DopeSheetDrawingObj* drawing, DB_RegisterObjList& registered,
                                           unsigned int& count, const AS_DopeSheetId& scene);
    // Writes a dragged sequence into the cells from frame (and its motion,
    // when the mode names a peg function); answers whether any was written.
    // The banks keep one drop's drawings shared, or copied, as they were.
    bool DropSequence(long frame, long count, CPersistentObjBase& data, const DD_DropMode& mode,
                      DD_SharedCellsBankList& banks, DB_RegisterObjList& registered, bool levelFlag,
                      const AS_DopeSheetId& scene) override;
    long ComputeDropSequenceRange(long frame, long count, const DD_DropMode& mode) override;
    // A new drawing (next free name) holding the object, shown at frame
    // unless the mode leaves the cells alone.
    void DropDrawing(GR_DrawingObj* drawing, unsigned int frame, const DD_DropMode& mode,
                     DD_SharedCellsBankList& banks);
    // Library-template updates: the drawings a newer template would replace
    // or add, then the replacement the entries authorise. Drawings read go to
    // loaded, those taken to used; the caller deletes the others.
    void QueryUpdateDrawings(CPersistentObjBase& data, const DD_DropMode& mode,
                             DD_DrawingUpdateInfoCol& infos);
    bool UpdateDrawings(CPersistentObjBase& data, DD_SharedCellsBankList& banks,
                        DB_RegisterObjList& registered, const DD_DropMode& mode,
                        const DD_DrawingUpdateInfoCol& infos, std::set<GR_DrawingObj*>& loaded,
                        std::set<GR_DrawingObj*>& used, bool levelFlag, const AS_DopeSheetId& scene);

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
    long StoredCellCount() const override { return static_cast<long>(m_cells.size()); }
    void DropEmptyCellsFrom(long count) override;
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
    // The element's own bank in a drop, made when missing.
    DD_SharedCellsBank& ElementBank(DD_SharedCellsBankList& banks) const;
    bool DropCells(long frame, long count, DD_DragSequence& sequence, const DD_DropMode& mode,
                   DD_SharedCellsBankList& banks, DB_RegisterObjList& registered,
                   const AS_DopeSheetId& scene);
    // The drawing a dragged frame names in this element, made or filled as
    // the drop's banks and mode say.
    AS_DopeSheetDrawingObj* DropFrameDrawing(DD_DragFrame& frame, const DD_DropMode& mode,
                                             DD_SharedCellsBank& bank, DD_SharedCellsBank& global,
                                             DB_RegisterObjList& registered, const AS_DopeSheetId& scene);
    // Whether the template update matches the element's drawing with the frame.
    bool MatchesById(AS_DopeSheetDrawingObj& drawing, const DD_DragFrame& frame, const DD_DropMode& mode,
                     const DD_DrawingUpdateInfoCol& infos) const;
    bool MatchesByName(AS_DopeSheetDrawingObj& drawing, const DD_DragFrame& frame,
                       const DD_DrawingUpdateInfoCol& infos) const;
    // The previous content of a replaced drawing, for undo; null without one.
    DD_DragDataStore* KeepForUndo(AS_DopeSheetDrawingObj& drawing, const GR_DrawingObj* replacement) const;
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
