// The level tree edited from the row column: elements made by a drop,
// selected rows moved and arranged, rows collapsed and expanded.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_PegLevelBase.h"
#include "AS_SPCompositionOrder.h"
#include "AS_TemplateLibrary.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DB_Exception.h"
#include "DC_Command.h"
#include "DC_RemoveCellsCommand.h"
#include "DC_UpdatePegCommand.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragFile.h"
#include "DD_DragFileDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragObjectDataList.h"
#include "DD_DragUtil.h"
#include "DD_FileDragAdapter.h"
#include "TL_DDDragObject.h"
#include "TL_PallixLayerList.h"
#include "TL_PasteSpecialDlg.h"
#include "UT_Command.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <cstring>

namespace {

// The payload's parts: the first element pair and the first library item
// pair, on their own or among the entries of a composite payload.
struct TL_DropParts
{
    // Plain pointers into the payload, which must outlive this struct. Each descriptor is set
    // together with its data, so testing one of a pair is enough.
    DD_DragLevelDescriptorList* levelDescriptor = nullptr;
    DD_DragLevelList* levels = nullptr;
    DD_DragFileDescriptor* fileDescriptor = nullptr;
    DD_DragFile* file = nullptr;

    // Keeps a pair only if descriptor and data are both of the matching kind, and only if that
    // kind has not been found yet. Of two library items in a payload the first is kept and the
    // second is ignored. Null arguments match nothing, since dynamic_cast of null gives null.
    void Take(DD_DragObjectDescriptor* descriptor, CPersistentObjBase* data)
    {
        if (auto* list = dynamic_cast<DD_DragLevelDescriptorList*>(descriptor)) {
            // The data is tested before either pointer is stored, which is what allows the
            // static_cast below and keeps the pair complete.
            if (!levelDescriptor && dynamic_cast<DD_DragLevelList*>(data)) {
                levelDescriptor = list;
                levels = static_cast<DD_DragLevelList*>(data);
            }
        } else if (auto* item = dynamic_cast<DD_DragFileDescriptor*>(descriptor)) {
            if (!fileDescriptor && dynamic_cast<DD_DragFile*>(data)) {
                fileDescriptor = item;
                file = static_cast<DD_DragFile*>(data);
            }
        }
    }
};

// Tries the payload itself first and then the entries of a composite one. Because Take keeps the
// first match, a part found on the payload itself wins over the same kind inside it. Composites
// nested in an entry are not opened.
TL_DropParts TL_FindDropParts(const DD_DragObject& payload)
{
    TL_DropParts parts;
    DD_DragObjectDescriptor* descriptor = payload.GetDragObjectDescriptor();
    CPersistentObjBase* data = payload.GetDragDataObject();
    parts.Take(descriptor, data);
    auto* entries = dynamic_cast<DD_DragObjectDescriptorList*>(descriptor);
    auto* values = dynamic_cast<DD_DragObjectDataList*>(data);
    // A level descriptor list has been taken as a whole already, so it is not searched entry by
    // entry. The loop stops at the shorter of the two lists: with three descriptors and two
    // values, the third descriptor is passed over.
    if (entries && values && !dynamic_cast<DD_DragLevelDescriptorList*>(descriptor))
        for (unsigned int i = 0; i < entries->CountObjectDescriptor() && i < values->CountData(); ++i)
            parts.Take(entries->GetObjectDescriptor(i), values->GetData(i));
    return parts;
}

} // namespace

// Drops a payload into the row column. A library item goes first; dragged levels are used only
// when the payload holds no item and the mode is not a link. Whatever came of the drop, the
// selection is cleared and the listeners are told, so callers must not count on the old selection
// afterwards.
void TL_PallixLayerList::ExternalMoveOnLayer(TL_DragObject& payload, DD_DropMode& mode, int row, Flags,
                                             bool attach, bool after)
{
    auto* native = dynamic_cast<TL_DDDragObject*>(&payload);
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    std::unique_ptr<UT_Command> reverse;
    if (native && native->GetNativeDragObject() && scene && m_iterator) {
        const TL_DropParts parts = TL_FindDropParts(*native->GetNativeDragObject());
        // Row -1 means no particular row and has to stay -1, so it is not sent through
        // InternalIndex.
        const int internal = row < 0 ? -1 : InternalIndex(row);
        if (parts.file) {
            mode.m_pasteMode = DD_DropMode::kInsert;
            DD_FileDragAdapter adapter(parts.file, parts.fileDescriptor);
            // The item is inserted at a position, not onto a row, so "after" is the next position:
            // with internal row 4, the target is 4 before it and 5 after it.
            const int target = internal < 0 ? -1 : internal + (after ? 1 : 0);
            reverse = adapter.DropToDopsheetObject(*scene, *scene->GetSPCompositionOrder(), mode, true,
                                                   AS_COVisIdx(AS_COVisIdx::eTimeline, target), 0, attach,
                                                   m_project, true);
            // The adapter was given pointers that the payload holds. It has to let go of both
            // before it goes out of scope; the levels branch does the same.
            adapter.ReleaseDragDataObject();
            adapter.ReleaseDragObjectDescriptor();
        } else if (parts.levels && !mode.m_link) {
            mode.m_pasteMode = DD_DropMode::kInsert;
            DD_CellItrDragAdapter adapter(parts.levels, parts.levelDescriptor);
            // Works on a copy of the iterator, so the drop does not get hold of the one the list
            // itself uses.
            AS_CellIterator copy(*m_iterator);
            reverse =
                adapter.DropToDopsheetObject(*m_project, *scene, *copy.GetSPCompositionOrder(), mode, true,
                                             AS_COVisIdx(AS_COVisIdx::eTimeline, internal), 0, attach);
            adapter.ReleaseDragDataObject();
            adapter.ReleaseDragObjectDescriptor();
        }
        // A template may bring cameras of another size.
        scene->UpdateCameraSettings(unsigned(m_project->GetCameraWidth()),
                                    unsigned(m_project->GetCameraHeight()));
        // Without a reverse command nothing was made, and no undo step is added.
        if (reverse)
            m_project->GetUndoRedoManager()->AddUndo(std::move(reverse),
                                                     UT_String("internal timeline drop (left part)"));
    }
    // Row indexes may have shifted with the drop, so a selection kept by index could point at
    // other rows.
    m_selection = TL_Selection();
    NotifySelectionListeners();
    MarkForUpdate(true);
    if (MustDrawSoundWaveforms())
        RecomputeWaveforms();
    NotifyListeners(0);
}

void TL_PallixLayerList::MoveSelectionOnLayer(int row, bool attach, bool after)
{
    // The label is two strings in one literal, the id and its table, with a null character between
    // them. A negative row is passed on as -1, "no target".
    MoveInternalSelectionOnLayer("IDS_TL_MOVE\0TL_Strings", row < 0 ? -1 : InternalIndex(row), attach, after);
}

// Moves each selected branch to the target as one undo step. The selected rows are collected as
// level ids before anything moves, and each id is turned back into an index just before its own
// move, because every move can renumber the order.
void TL_PallixLayerList::MoveInternalSelectionOnLayer(const char* labelId, int target, bool attach,
                                                      bool after)
{
    AS_CompositionOrder* order = m_iterator ? m_iterator->GetSPCompositionOrder() : nullptr;
    if (!order || !labelId)
        return;
    // Measures both halves of the label. For "IDS_TL_MOVE\0TL_Strings" that is 11 + 1 + 10 + 1 =
    // 23 characters, terminators counted. A label without a second half would make strlen read
    // past its end.
    const std::size_t idLength = std::strlen(labelId);
    const UT_String label =
        UT_LoadStringCombined(labelId, idLength + 1 + std::strlen(labelId + idLength + 1) + 1);
    // Must come before the first move, while the order is still the one undo should return to.
    PushCurrentCompositionOrder(label);
    // Each branch once: rows under a row taken move with it.
    TL_Selection walk = m_selection;
    // Ascending order puts a parent ahead of the rows below it.
    walk.AscendOrder();
    std::vector<DopeSheetLevelId> taken;
    int depth = -1;
    for (int i = walk.GetFirstLayer(); i >= 0; i = walk.GetNextLayer()) {
        const TL_Layer* layer = GetInternalLayer(i);
        if (!layer || i >= order->GetSize() || (!taken.empty() && layer->GetDepth() > depth))
            continue;
        // Ids survive a reordering, indexes do not.
        taken.push_back(order->GetLevelId(i));
        depth = layer->GetDepth();
    }
    // The target is remembered by id for the same reason: a row moved from above it to below it
    // lowers its index by one.
    const DopeSheetLevelId targetId =
        target >= 0 && target < order->GetSize() ? order->GetLevelId(target) : DopeSheetLevelId(-1);
    for (const DopeSheetLevelId id : taken) {
        // Looked up again for every row moved. A negative target stays -1 and is never searched
        // for.
        const int to = target >= 0 ? order->GetIdxFromLevelId(targetId) : -1;
        MoveInternalLayerOnLayer(order->GetIdxFromLevelId(id), to, attach, after);
    }
}

// Moves one level with all that hangs below it. With attach set, it becomes a child of the target;
// otherwise it becomes a sibling directly before or after it. It records no undo step, so the
// caller has to save the order first.
void TL_PallixLayerList::MoveInternalLayerOnLayer(int from, int to, bool attach, bool after)
{
    AS_CompositionOrder* order = m_iterator ? m_iterator->GetSPCompositionOrder() : nullptr;
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!order || from < 0 || from >= order->GetSize())
        return;
    if (attach) {
        order->ChangeParent(from, to);
    } else if (to >= 0) {
        // ReorderLevel places a level beside another, so both need the same parent first. If the
        // level hangs below peg A and the target below peg B, the level is first moved under B and
        // then put in its place.
        const int parent = order->GetParentIdx(to);
        if (order->GetParentIdx(from) != parent) {
            const DopeSheetLevelId moved = order->GetLevelId(from);
            const DopeSheetLevelId beside = order->GetLevelId(to);
            order->ChangeParent(from, parent);
            // ChangeParent may have moved both rows; the old indexes would now name other levels.
            from = order->GetIdxFromLevelId(moved);
            to = order->GetIdxFromLevelId(beside);
        }
        // The last argument means "before", the opposite of this method's "after".
        order->ReorderLevel(from, to, !after);
    }
    // Rows are rebuilt after each single move, so that the next move in a loop and the listeners
    // see layers that match the order.
    MarkForUpdate(true);
    Update(true);
    NotifySelectionListeners();
    NotifyListeners(0);
    if (scene)
        m_project->GetDopeSheetNotifProxy()->NotifyCompositionOrder(
            this, AS_DopeSheetUpdateData::eCompositionOrderChanged, *scene);
}

// Climbs over the previous siblings as long as they can be moved and puts the selection before the
// last one reached. With siblings at rows 3, 6 and 9, row 9 selected and row 3 not moveable, the
// target is 6 and row 3 stays on top.
void TL_PallixLayerList::BringToFrontSelection()
{
    // Walking a selection changes its position, so a copy is walked and the member keeps its own.
    TL_Selection walk = m_selection;
    int target = walk.GetFirstLayer();
    if (target < 0)
        return;
    for (int p = FindInternalSameLevelPreviousLayerIndex(target);
         p >= 0 && GetInternalLayer(p) && GetInternalLayer(p)->IsMoveable();
         p = FindInternalSameLevelPreviousLayerIndex(p))
        target = p;
    MoveInternalSelectionOnLayer("IDS_DS_ARRANGE_SEND_TO_FRONT\0DS_Strings", target, false, false);
}

// One step up: the selection goes before the nearest previous sibling of its first row. The other
// selected rows follow to the same target and are not each moved one step.
void TL_PallixLayerList::BringForwardSelection()
{
    TL_Selection walk = m_selection;
    const int first = walk.GetFirstLayer();
    if (first >= 0)
        MoveInternalSelectionOnLayer("IDS_DS_ARRANGE_SEND_FORWARD\0DS_Strings",
                                     FindInternalSameLevelPreviousLayerIndex(first), false, false);
}

// The counterpart of BringForwardSelection, with the next sibling as target and the selection
// placed after it.
void TL_PallixLayerList::SendBackwardSelection()
{
    TL_Selection walk = m_selection;
    const int first = walk.GetFirstLayer();
    if (first >= 0)
        MoveInternalSelectionOnLayer("IDS_DS_ARRANGE_SEND_BACKWARD\0DS_Strings",
                                     FindInternalSameLevelNextLayerIndex(first), false, true);
}

// Follows the next siblings until none is left and places the selection after the last.
void TL_PallixLayerList::SendToBackSelection()
{
    TL_Selection walk = m_selection;
    int target = walk.GetFirstLayer();
    if (target < 0)
        return;
    for (int n = FindInternalSameLevelNextLayerIndex(target); n >= 0;
         n = FindInternalSameLevelNextLayerIndex(n))
        target = n;
    MoveInternalSelectionOnLayer("IDS_DS_ARRANGE_SEND_TO_BACK\0DS_Strings", target, false, true);
}

// Makes the selection a child of the sibling that follows its first row.
// IsAttachToNextObjectPossible asks for the same target.
void TL_PallixLayerList::AttachToNextObject()
{
    TL_Selection walk = m_selection;
    const int first = walk.GetFirstLayer();
    if (first >= 0)
        MoveInternalSelectionOnLayer("IDS_TL_ARRANGE_ATTACHTONEXTOBJECT\0TL_Strings",
                                     FindInternalSameLevelNextLayerIndex(first), true, false);
}

// Sets one of two states of a row, chosen by "collapse": its own collapsed state or whether its
// child elements are shown. The layer and the composition order each hold the value and are
// written together, so that they agree when the rows are rebuilt. No undo step is made.
void TL_PallixLayerList::SetRowTreeState(int row, bool collapse, bool on)
{
    const int i = InternalIndex(row);
    TL_Layer* layer = GetInternalLayer(i);
    AS_CompositionOrder* order = m_iterator ? m_iterator->GetSPCompositionOrder() : nullptr;
    if (!layer || !order || i >= order->GetSize())
        return;
    if (collapse) {
        layer->SetCollapsed(on);
        order->SetCollapsed(i, on);
    } else {
        layer->SetShowChildElements(on);
        order->SetShowChildElements(i, on);
    }
    MarkForUpdate(true);
    Update(false);
    NotifyListeners(0);
}

void TL_PallixLayerList::CollapseExpand()
{
    AS_CompositionOrder* order = m_iterator ? m_iterator->GetSPCompositionOrder() : nullptr;
    AS_COVisIdxCol list;
    if (!order || !GetSelectedLayerRange(list, true, false, false, false) || list.empty())
        return;
    // The first row decides for all, so a mixed selection ends up uniform: if the first is open
    // and the second collapsed, both are collapsed, and the next call opens both.
    const bool collapse = !order->IsCollapsedVisible(list.front());
    for (const AS_COVisIdx& entry : list)
        order->SetCollapsedVisible(entry, collapse);
    MarkForUpdate(true);
    Update(false);
    NotifyListeners(0);
}

// Drops onto the frames of a row. The order matters: settle the drop mode, note the target peg's
// loop, take moved cells away, drop, put the cells back if the drop failed, record undo, restore
// the loop. Returning early is harmless only before the cells are removed.
void TL_PallixLayerList::ExternalMoveOnTrack(TL_DragObject& payload, DD_DropMode& mode, int row, Flags flags,
                                             int frame, int offset, bool internal)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    auto* native = dynamic_cast<TL_DDDragObject*>(&payload);
    if (!scene || !m_iterator)
        return;
    UT_UndoRedoManager& undo = *m_project->GetUndoRedoManager();
    // Whole bars: each row moves in time as a step of its own.
    if (internal && !m_selection.HasCellSelected()) {
        AS_COVisIdxCol range;
        GetSelectedLayerRange(range, true, false, false, false);
        for (const AS_COVisIdx& entry : range)
            if (TL_Layer* layer = GetInternalLayer(entry.index)) {
                // The offset counts from each row's own start, so the bars keep their distances:
                // starts 10 and 14 with offset -3 become 7 and 11.
                layer->GetTrack().SetStartFrame(layer->GetTrack().GetStartFrame() + offset, false);
                UpdateInternalBarFirstFrame(entry.index, nullptr);
            }
        return;
    }
    if (!native || !native->GetNativeDragObject())
        return;
    // The dialog opens before anything is changed, so leaving it with a result other than 1
    // cancels the whole drop. The mode accepted is kept in m_moveMode and serves later drops as
    // well.
    if (flags.IsDragDropSpecialKeyPressed()) {
        TL_PasteSpecialDlg dialog(TL_PasteSpecialDlg::eDragAndDrop, nullptr);
        dialog.SetDropMode(m_moveMode);
        if (dialog.Exec() != 1)
            return;
        m_moveMode = dialog.GetDropMode();
    }
    const int target = InternalIndex(row);
    // A peg's loop, to be put back when the drop lands inside it.
    AS_PegLevelBase* loopPeg = dynamic_cast<AS_PegLevelBase*>(LevelOfRow(target));
    // A peg without a length has no loop to protect and is treated like a row that is no peg.
    if (loopPeg && loopPeg->GetPegDuration() <= 0)
        loopPeg = nullptr;
    // Read now because the drop may change these values; they are compared and written back at the
    // end.
    const bool loopFlag = loopPeg && loopPeg->GetLoopFlag();
    const AS_PegLevelBase::enPegLoopTypes_t loopType =
        loopPeg ? AS_PegLevelBase::enPegLoopTypes_t(loopPeg->GetLoopType()) : AS_PegLevelBase::kFixedLength;
    const int loopValue = loopPeg ? loopPeg->GetLoopValue() : 0;
    const int loopStart = loopPeg ? loopPeg->GetStartFrame() : 0;

    // Starts from the remembered mode and works on a copy, so what the keys and the caller decide
    // for this drop does not stay for the next.
    DD_DropMode options = m_moveMode;
    // Shift pushes the existing cells along; without it they are overwritten.
    options.m_pasteMode = flags.IsShiftPressed() ? DD_DropMode::kInsert : DD_DropMode::kOverwrite;
    options.m_removeMode = flags.IsShiftPressed() ? DD_DropMode::kRemoveAndClose : DD_DropMode::kClear;
    // Applies to library items only. If the item or the library cannot be found, the source is
    // still recorded, with version id 0.
    if (const DD_DragFile* file = TL_FindDropParts(*native->GetNativeDragObject()).file) {
        // The item's current version, so that its drawings can later be
        // found out of date.
        const AS_TemplateLibrary* library = UT_Link<AS_TemplateLibrary>::Get();
        const TB_TemplateNode* item = m_project->FindTemplateNode(file->GetGuid());
        options.SetTemplateSource(file->GetGuid(), item && library ? library->GetVersionId(*item) : UT_Id(0));
        options.m_createKeyframe = false;
    }
    options.m_copy = mode.m_copy;
    options.m_move = mode.m_move;
    options.m_link = mode.m_link;
    // A remembered drawing mode of 1 outranks the caller's; any other value is replaced by it.
    if (options.m_drawingMode != 1)
        options.m_drawingMode = mode.m_drawingMode;

    // Cells dragged without the copy key leave their place first.
    std::unique_ptr<UT_Command> removal;
    if (internal && !flags.IsDragCopyKeyPressed()) {
        // The selection is set on a copy, so m_iterator keeps its own.
        AS_CellIterator source(*m_iterator);
        SetSelectionOnIterator(m_selection, source, true, false, false);
        DD_DropMode removeOptions = m_moveMode;
        removeOptions.m_createKeyframe = false;
        DC_RemoveCellsCommand remove(m_project, true, source, removeOptions, scene->GetDopeSheetId(), frame);
        // Execute removes the cells at once and returns the command that brings them back. That
        // command serves both as the undo step and as the way back when the target refuses.
        removal.reset(remove.Execute());
    }
    unsigned height = 0;
    unsigned width = 0;
    bool canDrop = false;
    bool noCommand = false;
    std::unique_ptr<UT_Command> reverse;
    // A drop past the frames a scene may hold, or of damaged data, stops
    // with an error after taking back what it began; it then makes nothing.
    try {
        // A drag within the timeline goes to the selected rows, which can be several; a payload
        // from outside goes to the one row it was dropped on.
        if (internal) {
            AS_COVisIdxCol targets;
            GetSelectedLayerRange(targets, false, false, false, false);
            reverse = DD_DragUtil::DropObjectToDopeSheet(
                *native->GetNativeDragObject(), options, m_project, *scene, *scene->GetSPCompositionOrder(),
                targets, frame, false, false, false, true, height, width, canDrop, noCommand);
        } else {
            reverse = DD_DragUtil::DropObjectToDopeSheet(
                *native->GetNativeDragObject(), options, m_project, *scene, *scene->GetSPCompositionOrder(),
                AS_COVisIdx(AS_COVisIdx::eTimeline, target), frame, false, false, false, true, height, width,
                canDrop, noCommand);
        }
    } catch (const DB_Exception&) {
        // An error is treated like a refusal: with reverse empty, the step below returns the
        // removed cells.
        reverse.reset();
    }
    if (removal && !reverse) {
        // The target refused the cells: they go back where they were.
        std::unique_ptr<UT_Command> back(removal->Execute());
        removal.reset();
    }
    // Removal is recorded before the drop, so undo takes back the drop first and then returns the
    // cells to frames that are free again. The move therefore takes two undo steps.
    if (removal)
        undo.AddUndo(std::move(removal), UT_LoadString(UT_String("IDS_TL_DELETE_CELLS"), "TL_Strings"));
    if (reverse)
        undo.AddUndo(std::move(reverse), UT_String("internal timeline drop"));
    MarkForUpdate(false);
    if (MustDrawSoundWaveforms())
        RecomputeWaveforms();
    // True for a drop inside the loop but not on its last frame: start 5 and loop value 10 accept
    // frames 5 to 13, as 14 + 1 is no longer below 15. It is also true when the peg, measured
    // after the drop, has become shorter than its loop value.
    if (loopPeg &&
        (loopStart <= frame && frame + 1 < loopStart + loopValue || loopValue > loopPeg->GetPegDuration()))
        for (const DC_UpdatePegCommand::enPegDataType kind :
             {DC_UpdatePegCommand::ePegLoopFlag, DC_UpdatePegCommand::ePegLoopType,
              DC_UpdatePegCommand::ePegLoopValue}) {
            // Every command carries all three saved values, and its kind tells which one is
            // written. Flag, type and value are thus three undo steps of their own.
            DC_UpdatePegCommand::stPegData_t data;
            data.flag1 = loopFlag;
            data.loopType = loopType;
            data.value = loopValue;
            DC_UpdatePegCommand command(
                m_project, LevelOfRow(target) ? LevelOfRow(target)->GetLevelId() : DopeSheetLevelId(-1), kind,
                data, scene->GetDopeSheetId());
            DC_ExecuteAndAddUndo(command, undo, UT_String("setLoopFlag"));
        }
    NotifyListeners(0);
}
