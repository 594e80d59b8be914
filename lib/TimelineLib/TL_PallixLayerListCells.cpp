// Cell and exposure edits from the timeline: exposure added or removed for
// every selected element in one step, blank frames inserted and removed at
// the current cell, and the selected cells deleted. Each edit is a
// dope-sheet command run through the project's undo list.

#include "AS_CellIteratorObservable.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_AddRemoveExposure.h"
#include "DC_CreateCellsCommand.h"
#include "DC_RemoveCellsCommand.h"
#include "TL_PallixLayerList.h"
#include "TL_SoundLayer.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <memory>

namespace {

// Both callers' arguments are string resources: the id is looked up in the named table when the
// edit is made, and the result labels the undo step.
UT_String TL_CellEditLabel(const char* id, const char* table)
{
    return UT_LoadString(UT_String(id), table);
}

// Narrowing happens on a copy, so the program's own selection stays as it is. With whole levels
// selected the edit is aimed at the current cell alone; a selection of cells passes through
// unchanged.
AS_CellIterator TL_CellEditFocusedCopy()
{
    AS_CellIterator copy(AS_GlobalCellIteratorObservable);
    if (copy.IsWholeLevels())
        copy.SetSelectionToCurrentPos();
    return copy;
}

} // namespace

void TL_PallixLayerList::CommonAddRemoveExposure(bool add)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!scene)
        return;
    // The loop moves this copy from element to element; the global iterator stays where it is.
    AS_CellIterator copy(AS_GlobalCellIteratorObservable);
    const int frame = copy.GetCurrentFrame();
    AS_COVisIdxCol range;
    if (!GetSelectedLayerRange(range, true, true, false, false) || range.empty())
        return;
    // Copied before the edits, so the rows selected now can be put back at the end whatever the
    // edits or listeners do to the selection.
    const TL_Selection saved = GetSelection();
    auto step = std::make_unique<UT_ComplexCommand>();
    // One pass per element, each with a selection of a single cell: at frame 12 with elements 3
    // and 5, the cells (12, 3) and (12, 5) are edited in turn.
    for (const AS_COVisIdx& element : range) {
        copy.SetSelection(frame, element, frame, element);
        copy.SetCurrentPos(frame, element);
        // The call makes the change at once and returns its reverse. A null reverse adds nothing,
        // so a step with no reverse at all is not filed.
        if (UT_Command* reverse =
                DC_AddRemoveExposure(m_project, true, add ? 1 : -1, copy, scene->GetDopeSheetId()))
            step->AddCommand(reverse);
    }
    // The changes are made: the step is only filed, never run again.
    if (!step->IsEmpty())
        m_project->GetUndoRedoManager()->AddUndo(std::move(step),
                                                 UT_String(add ? "Add Frame" : "Remove Frame"));
    // Listeners are told before the saved rows are set again; the other order would leave whatever
    // they changed in place.
    NotifySelectionListeners();
    SetSelection(saved);
    MarkForUpdate(true);
}

// Uses the focused cells, not the selected rows, unlike CommonAddRemoveExposure. The command is a
// local, so its address holds only until ExecuteCommand returns.
void TL_PallixLayerList::InsertBlankFrame()
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!scene)
        return;
    DD_DropMode options;
    options.m_pasteMode = DD_DropMode::kInsert;
    options.m_removeMode = DD_DropMode::kClear;
    DC_CreateCellsCommand command(m_project, true, 1, false, TL_CellEditFocusedCopy(), options,
                                  scene->GetDopeSheetId());
    m_project->GetUndoRedoManager()->ExecuteCommand(&command,
                                                    TL_CellEditLabel("IDS_ADD_EMPTY_CELL", "DS_Strings"));
}

// Takes the same cells as InsertBlankFrame, but no test for blankness is made here: whatever they
// hold is handed to the remove command.
void TL_PallixLayerList::RemoveBlankFrame()
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!scene)
        return;
    DD_DropMode options;
    options.m_pasteMode = DD_DropMode::kInsert;
    // Removing and closing pulls the later cells up; the clear mode of DeleteCells leaves the gap.
    options.m_removeMode = DD_DropMode::kRemoveAndClose;
    options.m_createKeyframe = true;
    DC_RemoveCellsCommand command(m_project, true, TL_CellEditFocusedCopy(), options, scene->GetDopeSheetId(),
                                  -1);
    m_project->GetUndoRedoManager()->ExecuteCommand(&command,
                                                    TL_CellEditLabel("IDS_DELETE_CELLS", "DS_Strings"));
}

void TL_PallixLayerList::DeleteCells()
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    AS_CellIterator selected;
    // The scene is tested first, so the selection is not asked for when there is none. Without
    // selected cells no command runs and the undo list is untouched.
    if (!scene || !GetSelectedIterator(selected))
        return;
    DD_DropMode options;
    options.m_removeMode = DD_DropMode::kClear;
    options.m_createKeyframe = true;
    DC_RemoveCellsCommand command(m_project, true, selected, options, scene->GetDopeSheetId(), -1);
    m_project->GetUndoRedoManager()->ExecuteCommand(&command,
                                                    TL_CellEditLabel("IDS_DELETE_CELLS", "DS_Strings"));
    // Must follow the command, or the waveforms would be computed from the cells as they were
    // before the deletion.
    RecomputeWaveformsForSoundSelection();
}

void TL_PallixLayerList::DeleteSelectionContent(bool closeGap)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!scene)
        return;
    AS_CellIterator copy(AS_GlobalCellIteratorObservable);
    // Here the cells come from the timeline's own selection, written over the copy of the global
    // one.
    SetSelectionOnIterator(m_selection, copy, true, false, false);
    // Starts from a copy of the move mode, so settings not overridden below follow it and the
    // member itself keeps its value.
    DD_DropMode options = m_moveMode;
    options.m_removeMode = closeGap ? DD_DropMode::kRemoveAndClose : DD_DropMode::kClear;
    options.m_createKeyframe = true;
    DC_RemoveCellsCommand command(m_project, true, copy, options, scene->GetDopeSheetId(), -1);
    m_project->GetUndoRedoManager()->ExecuteCommand(&command,
                                                    TL_CellEditLabel("IDS_TL_DELETE_CELLS", "TL_Strings"));
}

void TL_PallixLayerList::RecomputeWaveformsForSoundSelection()
{
    // Only the first selected row decides. A null layer needs no test of its own, since
    // dynamic_cast turns null into null and the method returns.
    if (!MustDrawSoundWaveforms() ||
        !dynamic_cast<const TL_SoundLayer*>(GetInternalLayer(FirstSelectedRow())))
        return;
    RecomputeWaveforms();
    NotifyListeners(0);
}
