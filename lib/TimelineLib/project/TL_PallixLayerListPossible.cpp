// Whether the timeline's commands may run now: answered from the selected
// rows, their kinds and tracks, and a copy of the program's cell iterator.
// None changes anything.

#include "AS_CellIteratorObservable.h"
#include "AS_SPCompositionOrder.h"
#include "DC_ClipBoardInfo.h"
#include "DC_ElementCellCommands.h"
#include "SW_ExposureRules.h"
#include "TL_EffectLayer.h"
#include "TL_ElementLayer.h"
#include "TL_MediaLayer.h"
#include "TL_PallixLayerList.h"
#include "TL_PegLayer.h"
#include "TL_SoundLayer.h"

namespace {

// A copy of the program's cell iterator reduced to its current cell when
// it selects whole elements.
AS_CellIterator TL_PossibleFocusedCopy()
{
    // The reduction touches the copy alone; the program's own selection stays as the user made it.
    // Exposure questions are thus asked about one cell even when whole elements are selected.
    AS_CellIterator copy(AS_GlobalCellIteratorObservable);
    if (copy.IsWholeLevels())
        copy.SetSelectionToCurrentPos();
    return copy;
}

} // namespace

const TL_Layer* TL_PallixLayerList::OneSelectedRow() const
{
    // Null stands for no row, several rows and a row without a layer alike, so callers need a
    // single test.
    return m_selection.GetNumberOfLayers() == 1 ? GetInternalLayer(FirstSelectedRow()) : nullptr;
}

// Fewer than two cells, so a selection without cells also answers yes.
bool TL_PallixLayerList::IsOneCellSelected() const
{
    TL_Selection walk = m_selection;
    // The walk is placed on the first selected row before its cells are counted; the rows after it
    // are not looked at.
    walk.GetFirstLayer();
    return walk.GetCells().GetNumberOfCells() < 2;
}

bool TL_PallixLayerList::CanCloneSelection() const
{
    // The row test uses this list's selection, the second the program's cell iterator; both have
    // to agree to the command.
    return OneSelectedRow() && DC_ElementCellCommands::CanClone(AS_GlobalCellIteratorObservable);
}

bool TL_PallixLayerList::CanDuplicateSelection() const
{
    return OneSelectedRow() && DC_ElementCellCommands::CanDuplicate(AS_GlobalCellIteratorObservable);
}

bool TL_PallixLayerList::IsCreateCyclePossible() const
{
    // Unlike the exposure tests below, this one keeps the selection whole, since a selection
    // reduced to one cell would lose the range.
    const AS_CellIterator copy(AS_GlobalCellIteratorObservable);
    return OneSelectedRow() && SW_ExposureRules(copy).CanCreateCycle();
}

bool TL_PallixLayerList::IsEditExposurePossible() const
{
    const AS_CellIterator copy = TL_PossibleFocusedCopy();
    return OneSelectedRow() && SW_ExposureRules(copy).CanEditExposure();
}

bool TL_PallixLayerList::IsInsertBlankFramePossible() const
{
    const AS_CellIterator copy = TL_PossibleFocusedCopy();
    return OneSelectedRow() && SW_ExposureRules(copy).CanInsertBlankFrame();
}

bool TL_PallixLayerList::IsRemoveBlankFramePossible() const
{
    const AS_CellIterator copy = TL_PossibleFocusedCopy();
    return OneSelectedRow() && SW_ExposureRules(copy).CanRemoveBlankFrame();
}

bool TL_PallixLayerList::IsEditSelectionPossible() const
{
    // Only a single sound row qualifies. With no row or several, the cast receives null and the
    // answer is no.
    return dynamic_cast<const TL_SoundLayer*>(OneSelectedRow()) != nullptr;
}

// One suitable row is enough. If a row of depth 1 and a moveable row of depth 2 are selected, the
// second makes the answer yes.
bool TL_PallixLayerList::IsDetachFromParentPossible() const
{
    TL_Selection walk = m_selection;
    for (int i = walk.GetFirstLayer(); i >= 0; i = walk.GetNextLayer()) {
        const TL_Layer* layer = GetInternalLayer(i);
        if (layer && layer->GetDepth() > 1 && layer->IsMoveable())
            return true;
    }
    return false;
}

bool TL_PallixLayerList::IsInsertCellsPossible() const
{
    const TL_Layer* layer = OneSelectedRow();
    // Element, sound and media rows qualify, but only with at least one frame on their track; peg
    // rows do not.
    return layer &&
           (dynamic_cast<const TL_ElementLayer*>(layer) || dynamic_cast<const TL_SoundLayer*>(layer) ||
            dynamic_cast<const TL_MediaLayer*>(layer)) &&
           layer->GetTrack().GetNumberOfFrames() > 0;
}

// Rows are listed parent first, so children exist exactly when the next row is deeper: row 4 at
// depth 1 followed by row 5 at depth 2 gives yes. For the last row there is no next layer, and the
// answer is no.
bool TL_PallixLayerList::IsSelectChildrenPossible() const
{
    if (!OneSelectedRow())
        return false;
    const int row = FirstSelectedRow();
    const TL_Layer* next = GetInternalLayer(row + 1);
    return next && next->GetDepth() > GetInternalLayer(row)->GetDepth();
}

bool TL_PallixLayerList::IsAttachToNextObjectPossible() const
{
    const TL_Layer* layer = OneSelectedRow();
    if (!layer || !layer->IsMoveable())
        return false;
    const int next = FindInternalSameLevelNextLayerIndex(FirstSelectedRow());
    // Tries the move with the arguments AttachToNextObject will use, attach set and "after" not
    // set; the two have to be changed together.
    return next >= 0 && TestInternalMoveSelectionOnLayer(next, true, false);
}

// Stops at the first selected level whose type is one of the three. Rows that lead to no level are
// skipped.
bool TL_PallixLayerList::HasAtLeastOneLevelSelectedOfType(int t1, int t2, int t3) const
{
    AS_CompositionOrder* order = GlobalOrder();
    AS_COVisIdxCol range;
    if (!order || !GetSelectedLayerRange(range, true, true, false, false))
        return false;
    for (const AS_COVisIdx& entry : range) {
        const int node = order->GetIdxFromVisIdx(entry);
        const AS_DopeSheetLevelObj* level = node >= 0 ? order->GetLevelPtr(unsigned(node)) : nullptr;
        if (!level)
            continue;
        const int type = level->GetLevelType();
        if (type == t1 || type == t2 || type == t3)
            return true;
    }
    return false;
}

// Every level must be editable over the whole selected frame range, so one locked level refuses
// the selection. No selection at all also gives no.
bool TL_PallixLayerList::IsCellsSelectionEditable() const
{
    AS_CellIterator it;
    if (!GetSelectedIterator(it))
        return false;
    // Both frames are read before the walk and serve for each level, so the levels are tested over
    // the same range.
    const long top = it.GetTopFrame();
    const long bottom = it.GetBottomFrame();
    for (bool more = it.TopLeft(); more; more = it.NextLevel()) {
        AS_DopeSheetLevelObj* level = it.GetCurrentLevelPtr();
        if (level && !level->IsEditable(top, bottom))
            return false;
    }
    return true;
}

// Here one suitable level is enough, the reverse of IsCellsSelectionEditable: a selection with a
// sound row among others can be copied.
bool TL_PallixLayerList::IsCopyCellsPossible() const
{
    AS_CellIterator it;
    if (!GetSelectedIterator(it))
        return false;
    for (bool more = it.TopLeft(); more; more = it.NextLevel()) {
        // The iterator names levels, not rows, so the row is found through the level id before its
        // kind is tested.
        const TL_Layer* layer = GetInternalLayer(FindInternalLayerIndexFromLevelId(it.GetCurrentLevelId()));
        if (dynamic_cast<const TL_PegLayer*>(layer) || dynamic_cast<const TL_ElementLayer*>(layer) ||
            dynamic_cast<const TL_SoundLayer*>(layer) || dynamic_cast<const TL_MediaLayer*>(layer))
            return true;
    }
    return false;
}

bool TL_PallixLayerList::IsPasteCellsPossible() const
{
    // Pasting writes into the selected cells, so these have to be editable in addition to there
    // being something to paste.
    return DC_ClipBoardInfo::IsClipboardDataAvailable() && IsCellsSelectionEditable();
}

bool TL_PallixLayerList::IsDeleteCellsPossible() const
{
    // Either cells are selected in this list or whole elements in the program's iterator. A
    // selected row alone, with neither, is not enough.
    return m_selection.GetNumberOfLayers() > 0 &&
           (m_selection.HasCellSelected() || AS_GlobalCellIteratorObservable.IsWholeLevels()) &&
           IsCellsSelectionEditable();
}
