// The drags of the timeline as the rows see them: previews of bars dragged
// and stretched, whether rows or payloads may go where the pointer is, the
// timeline's own payload and the composition order recorded before a move.

#include "AS_CellIteratorObservable.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_SwitchLevelCommand.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragBitmapLevelDescriptor.h"
#include "DD_DragCameraLevelDescriptor.h"
#include "DD_DragEffectLevelDescriptor.h"
#include "DD_DragFileDescriptor.h"
#include "DD_DragLevelDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragMediaLinkLevelDescriptor.h"
#include "DD_DragParamGroupLevelDescriptor.h"
#include "DD_DragPegLevelDescriptor.h"
#include "DD_DragSoundLevelDescriptor.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "DD_FileDragAdapter.h"
#include "TL_DDDragObject.h"
#include "TL_PallixLayerList.h"
#include "UT_UndoRedoManager.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace {

// Null for a payload of another kind. The helpers below accept that null, because a dynamic_cast
// of a null pointer is null.
const DD_DragObjectDescriptor* TL_DescriptorOf(const TL_DragObject& payload)
{
    const auto* native = dynamic_cast<const TL_DDDragObject*>(&payload);
    return native ? native->GetDescriptor() : nullptr;
}

// The descriptor itself when it is of the kind, else the first entry of
// that kind in an object list (a template dragged with its elements).
template <class Kind> const Kind* TL_FindDescriptor(const DD_DragObjectDescriptor* descriptor)
{
    // Only the direct entries of an object list are searched, not lists nested within them.
    if (const auto* found = dynamic_cast<const Kind*>(descriptor))
        return found;
    if (const auto* objects = dynamic_cast<const DD_DragObjectDescriptorList*>(descriptor))
        for (unsigned int i = 0; i < objects->CountObjectDescriptor(); ++i)
            if (const auto* found = dynamic_cast<const Kind*>(objects->GetObjectDescriptor(i)))
                return found;
    return nullptr;
}

// The payload's elements.
const DD_DragLevelDescriptorList* TL_ElementListOf(const DD_DragObjectDescriptor* descriptor)
{
    return TL_FindDescriptor<DD_DragLevelDescriptorList>(descriptor);
}

template <class Kind> bool TL_HasElementOf(const DD_DragLevelDescriptorList& list)
{
    for (unsigned int i = 0; i < list.CountObjectDescriptor(); ++i)
        if (dynamic_cast<const Kind*>(list.GetObjectDescriptor(i)))
            return true;
    return false;
}

// The first sequence's start and the last one's end (the frame after);
// false for an element without content.
bool TL_ElementSpan(const DD_DragLevelDescriptor& element, long& first, long& end)
{
    const unsigned int count = element.CountSequences();
    long length = 0;
    long last = 0;
    // The second call overwrites length, so it ends up as the last sequence's. Sequences of 5
    // frames at 10 and 4 frames at 20 give first 10 and end 24. This relies on the sequences being
    // in frame order.
    if (count == 0 || !element.GetSequence(0, first, length) || !element.GetSequence(count - 1, last, length))
        return false;
    end = last + length;
    return true;
}

} // namespace

// One row that refuses is enough to refuse the whole selection. Indices without a row are ignored,
// and an empty selection passes.
bool TL_PallixLayerList::CanStretchSelectionFromStart() const
{
    TL_Selection walk = m_selection;
    for (int i = walk.GetFirstLayer(); i >= 0; i = walk.GetNextLayer())
        if (const TL_Layer* layer = GetInternalLayer(i); layer && !layer->CanStretchBarFromStart())
            return false;
    return true;
}

// Follows the same rules as the test for the start.
bool TL_PallixLayerList::CanStretchSelectionFromEnd() const
{
    TL_Selection walk = m_selection;
    for (int i = walk.GetFirstLayer(); i >= 0; i = walk.GetNextLayer())
        if (const TL_Layer* layer = GetInternalLayer(i); layer && !layer->CanStretchBarFromEnd())
            return false;
    return true;
}

// Limits the dragged frame, then calls visit for each selected row with the pointer's offset from
// the start of that row's run. The anchor is the pointer's distance from the start of the
// selection. The limited frame is written back through the reference, so visitors must read it
// from there.
void TL_PallixLayerList::WalkDraggedBars(
    int anchor, int& frame, const std::function<void(int, TL_Layer&, const TL_CellsSelection&, int)>& visit)
{
    const int start = GetSelectionStartFrame();
    const int count = GetSelectionNumberOfFrames();
    // Never before frame 0, never past the scene's last frame.
    if (frame < anchor)
        frame = anchor;
    // With anchor 2, 10 frames selected and a scene of 60, frame 55 would end the selection at 63,
    // so it becomes 52 and the selection covers 50 to 59. The sum is made in long long so that it
    // cannot overflow an int.
    if (static_cast<long long>(count) + frame - anchor > GetMaxNumberOfFrames())
        frame = anchor + GetMaxNumberOfFrames() - count;
    TL_Selection walk = m_selection;
    for (int i = walk.GetFirstLayer(); i >= 0; i = walk.GetNextLayer()) {
        TL_Layer* layer = GetInternalLayer(i);
        if (!layer)
            continue;
        // Read inside the loop because the cells belong to the row the walk stands on.
        const TL_CellsSelection& cells = walk.GetCells();
        // Runs hold scene frames; a whole row starts where its track does.
        const int runStart = cells.IsCell() ? cells.GetStartCell() : layer->GetTrack().GetStartFrame();
        // For a selection starting at 10 with anchor 6, the pointer is at frame 16. A run starting
        // at 14 gets offset 2; one starting at 20 gets -4, as the pointer lies before it. This way
        // all runs move by the same distance.
        visit(i, *layer, cells, anchor + (start - runStart));
    }
}

void TL_PallixLayerList::DragSelectionBars(int anchor, int frame, Flags flags)
{
    // The capture by reference is essential: WalkDraggedBars corrects this frame before the first
    // visit, and a captured copy would still hold the uncorrected value.
    WalkDraggedBars(anchor, frame, [&](int, TL_Layer& layer, const TL_CellsSelection& cells, int offset) {
        layer.DragBar(offset, frame, cells, flags);
    });
}

// Drags the first selected row's handle, measured from the start of its track.
void TL_PallixLayerList::DragHandle(int frame, Flags flags)
{
    TL_Selection walk = m_selection;
    TL_Layer* layer = GetInternalLayer(walk.GetFirstLayer());
    if (!layer)
        return;
    const int trackStart = layer->GetTrack().GetStartFrame();
    int rel = std::max(frame - trackStart, 0);
    rel = std::max(rel, layer->GetMinimumNumberOfFrames() - 1);
    // The scene's end is applied last and so wins over the minimum length. With a track at 5, a
    // minimum of 3 frames and a scene of 60, the result stays between 2 and 54.
    rel = std::min(rel, GetMaxNumberOfFrames() - trackStart - 1);
    layer->DragHandle(rel, flags);
}

// Gives the first selected row and the span to stretch: the row's own track or, with children, the
// span its children cover. Null leaves start and count untouched.
TL_Layer* TL_PallixLayerList::StretchedRow(bool withChildren, int& start, int& count) const
{
    TL_Selection walk = m_selection;
    const int i = walk.GetFirstLayer();
    TL_Layer* layer = GetInternalLayer(i);
    if (!layer)
        return nullptr;
    start = layer->GetTrack().GetStartFrame();
    count = layer->GetTrack().GetNumberOfFrames();
    const int row = withChildren ? VisibleRowsOfInternal()[std::size_t(i)] : -1;
    // A row that is not visible keeps its own span, because the child spans are asked for by
    // visible row.
    if (row >= 0) {
        start = GetChildsStartFrame(row);
        // The end frame is inclusive, hence the added one: 4 to 9 is 6 frames.
        count = GetChildsEndFrame(row) - start + 1;
    }
    return layer;
}

// The last frame stays put, and the new start is passed as a distance back from it, zero or
// negative.
void TL_PallixLayerList::DragStretchSelectionFromStart(int frame, Flags flags, bool withChildren)
{
    int start = 0;
    int count = 0;
    TL_Layer* layer = StretchedRow(withChildren, start, count);
    if (!layer)
        return;
    const int end = start + count - 1;
    int rel = std::min(frame - end, 0);
    // For a bar from 10 to 19 with a minimum of 3 frames, dragging to 18 gives -1, which is
    // lowered to -2: frames 17 to 19 remain. The next line stops at -19, which is frame 0.
    rel = std::min(rel, 1 - layer->GetMinimumNumberOfFrames());
    rel = std::max(rel, -end);
    layer->DragStretchBarFromStart(rel, flags, start, count);
}

// The mirror case: the start stays put and the new last frame is passed as a distance from it.
// With start 10, a minimum of 3 and a scene of 60, it stays between 2 and 49, so the bar ends at
// 59 at the latest.
void TL_PallixLayerList::DragStretchSelectionFromEnd(int frame, Flags flags, bool withChildren)
{
    int start = 0;
    int count = 0;
    TL_Layer* layer = StretchedRow(withChildren, start, count);
    if (!layer)
        return;
    int rel = std::max(frame - start, 0);
    rel = std::max(rel, layer->GetMinimumNumberOfFrames() - 1);
    rel = std::min(rel, GetMaxNumberOfFrames() - start - 1);
    layer->DragStretchBarFromEnd(rel, flags, start);
}

// A negative row means no target row and is passed on as -1. A visible row number that has no
// internal row is refused, so it cannot be mistaken for that case.
bool TL_PallixLayerList::TestMoveSelectionOnLayer(int row, bool onLayer, bool after) const
{
    const int target = row < 0 ? -1 : InternalIndex(row);
    if (row >= 0 && target < 0)
        return false;
    return TestInternalMoveSelectionOnLayer(target, onLayer, after);
}

// The selection moves as a whole, so a single row that may not go there refuses the drop.
bool TL_PallixLayerList::TestInternalMoveSelectionOnLayer(int target, bool onLayer, bool after) const
{
    TL_Selection walk = m_selection;
    for (int i = walk.GetFirstLayer(); i >= 0; i = walk.GetNextLayer())
        if (!TestInternalMoveLayerOnLayer(i, target, onLayer, after))
            return false;
    return true;
}

// Climbs the ancestors. A moveable one answers true; a fixed one that is selected is passed over;
// a fixed one that is not selected ends the climb with false.
bool TL_PallixLayerList::IsMoveableParentSelected(int internalRow) const
{
    AS_CompositionOrder* order = GlobalOrder();
    if (!order || internalRow < 0 || internalRow >= order->GetSize())
        return false;
    for (int p = order->GetParentIdx(internalRow); p >= 0; p = order->GetParentIdx(p)) {
        const TL_Layer* parent = GetInternalLayer(p);
        if (!parent)
            return false;
        if (!m_selection.IsLayerIncluded(p))
            return parent->IsMoveable();
        if (parent->IsMoveable())
            return true;
    }
    return false;
}

// Covers two kinds of drop: onto a row, which makes the source its child, and beside a row, before
// or after it, which gives the source that row's parent.
bool TL_PallixLayerList::TestInternalMoveLayerOnLayer(int source, int target, bool onLayer, bool after) const
{
    AS_CompositionOrder* order = GlobalOrder();
    const TL_Layer* moved = GetInternalLayer(source);
    if (!order || !moved || !(moved->IsMoveable() || IsMoveableParentSelected(source)))
        return false;
    if (onLayer) {
        // Target -1 names no parent, so the parent tests do not apply.
        if (target == -1)
            return true;
        const TL_Layer* parent = GetInternalLayer(target);
        // A row cannot go under a selected one, since that one is moving too, nor under its own
        // descendant, which would close a loop in the tree.
        return parent && moved->CanBeChild() && !m_selection.IsLayerIncluded(target) &&
               parent->CanBeParent() && !order->IsAncestorOf(source, target);
    }
    const TL_Layer* beside = GetInternalLayer(target);
    if (!beside || source == target)
        return false;
    // Already there: just above with the line under it, or just below.
    if (source == target - 1 && !after && moved->GetDepth() == beside->GetDepth())
        return false;
    // Dropping row 4 before row 5, or row 6 after row 5, changes nothing when the depths match. At
    // different depths the same gap means another parent, so it is a real move and goes on to the
    // tests below.
    if (source == target + 1 && after && moved->GetDepth() == beside->GetDepth())
        return false;
    // The gap is closed when the row on this side of it is pinned to its neighbour.
    if (after ? beside->IsNextLayerFixed() : beside->IsPreviousLayerFixed())
        return false;
    const int parent = order->GetParentIdx(target);
    // Reordering under the same parent changes no relation, so the parent and child tests are not
    // needed.
    if (order->GetParentIdx(source) == parent)
        return true;
    if (!moved->CanBeChild())
        return false;
    // The top level has no parent row to ask.
    if (parent >= 0) {
        const TL_Layer* newParent = GetInternalLayer(parent);
        if (!newParent || !newParent->CanBeParent())
            return false;
    }
    return !order->IsAncestorOf(source, target);
}

// Tells whether a payload may be dropped on or beside a visible row. The link or copy flag is set
// in mode even when the answer is no.
bool TL_PallixLayerList::TestExternalMoveOnLayer(TL_DragObject& payload, DD_DropMode& mode, int row,
                                                 Flags flags, bool onLayer, bool after) const
{
    if (flags.IsDragLinkKeyPressed())
        mode.m_link = true;
    else
        mode.m_copy = true;
    // Linking is refused while the current scene is a template.
    if (mode.m_link && m_project && m_project->IsCurrDSaTemplate())
        return false;
    const DD_DragObjectDescriptor* descriptor = TL_DescriptorOf(payload);
    const DD_DragLevelDescriptorList* elements = TL_ElementListOf(descriptor);
    const TL_Layer* layer =
        row >= 0 && row < GetNumberOfLayers() ? GetInternalLayer(InternalIndex(row)) : nullptr;
    if (onLayer) {
        // Row -1 means the drop is on no row, which is accepted for any payload.
        if (row == -1)
            return true;
        if (!layer || !layer->CanBeParent())
            return false;
        if (!descriptor)
            return true;
        // Without elements, a list of other objects is accepted only if it is empty, while a
        // single descriptor of another kind passes.
        if (!elements) {
            const auto* objects = dynamic_cast<const DD_DragObjectDescriptorList*>(descriptor);
            return !objects || objects->CountObjectDescriptor() == 0;
        }
        // Sound never goes under another element.
        return !TL_HasElementOf<DD_DragSoundLevelDescriptor>(*elements);
    }
    // Beside a row of depth 1, or beside no row, the payload is not examined. Deeper rows have a
    // parent, so there the payload must consist of elements, and none of them may be sound.
    if (!layer || layer->GetDepth() == 1)
        return true;
    if (after ? layer->IsNextLayerFixed() : layer->IsPreviousLayerFixed())
        return false;
    return elements && !TL_HasElementOf<DD_DragSoundLevelDescriptor>(*elements);
}

void TL_PallixLayerList::ClearOverwrites() const
{
    for (TL_Layer* layer : m_layers)
        layer->ClearOverwrite();
}

void TL_PallixLayerList::ClearExternalMoveOnLayer()
{
    ClearOverwrites();
    MarkForUpdate(true);
}

// Answers while the pointer moves and, for elements, also marks the frames they would overwrite.
// The outcome is left in mode. A payload refused as elements still gets a chance as a file.
bool TL_PallixLayerList::TestExternalMoveOnTrack(TL_DragObject& payload, DD_DropMode& mode, int row,
                                                 Flags flags, int frame, bool onSelection) const
{
    const bool cells = m_selection.HasCellSelected();
    // Off the selection a drop always copies. On it a drop moves, unless the copy key is held and
    // cells are selected.
    const bool copy = !onSelection || (flags.IsDragCopyKeyPressed() && cells);
    mode.m_copy = copy;
    mode.m_move = !copy;
    mode.m_pasteMode = flags.IsShiftPressed() ? DD_DropMode::kOverwrite : DD_DropMode::kInsert;
    const DD_DragObjectDescriptor* descriptor = TL_DescriptorOf(payload);
    const DD_DragLevelDescriptorList* elements = TL_ElementListOf(descriptor);
    const int target = InternalIndex(row);
    const std::string targetInfo =
        m_iterator ? DD_CellItrDragAdapter::CreateCellItrCompareInfo(*m_iterator) : std::string();
    if (elements && m_iterator) {
        // Marks from the previous pointer position go first, so a refused drop leaves none behind.
        ClearOverwrites();
        AS_COVisIdxCol range;
        if (onSelection)
            GetSelectedLayerRange(range, false, false, false, false);
        // On the selection the rows are checked as a range; elsewhere the check is made against
        // the one target row. The answer replaces mode, so the tests below read the adjusted
        // flags.
        mode = onSelection
                   ? DD_CellItrDragAdapter::CanDrop(mode, elements->GetDragCompareInfo(), targetInfo, range)
                   : DD_CellItrDragAdapter::CanDrop(mode, elements->GetDragCompareInfo(), targetInfo,
                                                    AS_COVisIdx(AS_COVisIdx::eTimeline, target));
        bool refused = !mode.IsDrop();
        // These element kinds can only be dropped on the selection.
        if (!refused && !onSelection)
            refused = TL_HasElementOf<DD_DragCameraLevelDescriptor>(*elements) ||
                      TL_HasElementOf<DD_DragEffectLevelDescriptor>(*elements) ||
                      TL_HasElementOf<DD_DragParamGroupLevelDescriptor>(*elements) ||
                      TL_HasElementOf<DD_DragMediaLinkLevelDescriptor>(*elements);
        // A copy onto the selection takes bitmap, vector and peg elements; one entry of another
        // kind refuses the whole payload.
        if (!refused && onSelection && mode.m_copy)
            for (unsigned int i = 0; i < elements->CountObjectDescriptor() && !refused; ++i) {
                const DD_DragObjectDescriptor* entry = elements->GetObjectDescriptor(i);
                refused = !dynamic_cast<const DD_DragBitmapLevelDescriptor*>(entry) &&
                          !dynamic_cast<const DD_DragVectorLevelDescriptor*>(entry) &&
                          !dynamic_cast<const DD_DragPegLevelDescriptor*>(entry);
            }
        if (!refused) {
            // The earliest start serves as common origin, so the elements keep their distances:
            // starts of 10 and 14 dropped at frame 30 are marked at 30 and 34.
            const long first = GetDragObjectFirstFrame(payload);
            for (unsigned int i = 0; i < elements->CountObjectDescriptor(); ++i) {
                const DD_DragLevelDescriptor* element = elements->GetLevelDescriptor(i);
                long start = 0;
                long end = 0;
                if (!element || !TL_ElementSpan(*element, start, end))
                    continue;
                // On the selection the i-th element belongs to the i-th selected row, and surplus
                // elements get -1 and no mark. Elsewhere the elements fill consecutive rows from
                // the target down.
                const int at = onSelection ? (i < range.size() ? range[i].index : -1) : target + int(i);
                if (TL_Layer* layer = GetInternalLayer(at))
                    layer->DragOverwrite(int(start + frame - first), int(end - start));
            }
            return true;
        }
    }
    // Also reached when there is no iterator; the comparison text is then empty.
    const auto* file = TL_FindDescriptor<DD_DragFileDescriptor>(descriptor);
    if (!file)
        return false;
    mode = DD_FileDragAdapter::CanDrop(mode, file->GetDragCompareInfo(), targetInfo,
                                       AS_COVisIdx(AS_COVisIdx::eTimeline, target));
    return mode.m_link || mode.m_copy;
}

int TL_PallixLayerList::GetDragObjectNumberOfLayers(TL_DragObject& payload) const
{
    const DD_DragLevelDescriptorList* elements = TL_ElementListOf(TL_DescriptorOf(payload));
    return elements ? int(elements->CountObjectDescriptor()) : 0;
}

// The longest single element counts, not the sum: spans of 14 and 8 frames give 14. A payload
// without elements gives 0.
int TL_PallixLayerList::GetDragObjectNumberOfFrames(TL_DragObject& payload) const
{
    const DD_DragLevelDescriptorList* elements = TL_ElementListOf(TL_DescriptorOf(payload));
    long frames = 0;
    for (unsigned int i = 0; elements && i < elements->CountObjectDescriptor(); ++i) {
        long start = 0;
        long end = 0;
        if (const DD_DragLevelDescriptor* element = elements->GetLevelDescriptor(i);
            element && TL_ElementSpan(*element, start, end))
            frames = std::max(frames, end - start);
    }
    return int(frames);
}

// Gives 0 without an element list, but INT_MAX when no element in the list has content. The track
// test is unaffected, as it skips those elements before using the value.
int TL_PallixLayerList::GetDragObjectFirstFrame(TL_DragObject& payload) const
{
    const DD_DragLevelDescriptorList* elements = TL_ElementListOf(TL_DescriptorOf(payload));
    if (!elements)
        return 0;
    long first = INT_MAX;
    for (unsigned int i = 0; i < elements->CountObjectDescriptor(); ++i) {
        long start = 0;
        long end = 0;
        if (const DD_DragLevelDescriptor* element = elements->GetLevelDescriptor(i);
            element && TL_ElementSpan(*element, start, end))
            first = std::min(first, start);
    }
    return int(first);
}

// Builds the payload from copies of the selection and the iterator, so starting a drag leaves the
// timeline's own as they are. The caller receives a new object to own, or null when there is no
// scene or order.
TL_DragObject* TL_PallixLayerList::CreateSelectionDragObject(bool withChildren, bool fromFrameZero)
{
    if (!m_iterator || !m_iterator->GetDopeSheet() || !m_iterator->GetSPCompositionOrder())
        return nullptr;
    TL_Selection copy = m_selection;
    copy.AscendOrder();
    if (withChildren)
        AddChildsToSelection(copy);
    AS_CellIterator iterator(*m_iterator);
    SetSelectionOnIterator(copy, iterator, true, false, fromFrameZero);
    AS_COVisIdxCol list;
    if (withChildren) {
        // Every row from the first selected to the last descendant.
        int left = -1;
        int right = -1;
        TL_Selection walk = copy;
        for (int i = walk.GetFirstLayer(); i >= 0; i = walk.GetNextLayer()) {
            left = left < 0 ? i : std::min(left, i);
            right = std::max(right, i);
        }
        // Unselected rows in between are taken too: rows 2 and 6 give 2 to 6. With nothing
        // selected, left is -1 and the list stays empty.
        for (int i = left; i >= 0 && i <= right; ++i)
            list.emplace_back(AS_COVisIdx::eTimeline, i);
    } else {
        GetSelectedLayerRange(list, true, false, false, false);
    }
    AS_SPCompositionOrder& order = *iterator.GetSPCompositionOrder();
    int first = -1;
    int last = -1;
    // Selected cells set the frame range themselves. For whole rows it is the union of their
    // contents: 5 to 20 and 12 to 30 give 5 to 30. Levels whose last frame lies before their first
    // are empty and skipped; if all are, both values stay -1.
    if (copy.HasCellSelected()) {
        first = iterator.GetTopFrame();
        last = iterator.GetBottomFrame();
    } else {
        for (const AS_COVisIdx& entry : list) {
            const int node = order.GetIdxFromVisIdx(entry);
            const AS_DopeSheetLevelObj* level = node >= 0 ? order.GetLevelPtr(unsigned(node)) : nullptr;
            if (!level || level->LastFrame() < level->FirstFrame())
                continue;
            first = first < 0 ? int(level->FirstFrame()) : std::min(first, int(level->FirstFrame()));
            last = std::max(last, int(level->LastFrame()));
        }
    }
    return new TL_DDDragObject(*iterator.GetDopeSheet(), order, list, first, last, m_project);
}

// Files the undo entry without running anything, so it has to be called while the old order is
// still in place. Nothing here keeps the new command's pointer after it goes to the undo manager.
void TL_PallixLayerList::PushCurrentCompositionOrder(const UT_String& label)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!scene || !m_iterator)
        return;
    m_project->GetUndoRedoManager()->AddUndo(
        new DC_ReSwitchLevelCommand(m_project, true, AS_CellIterator(*m_iterator), scene->GetDopeSheetId()),
        label);
}
