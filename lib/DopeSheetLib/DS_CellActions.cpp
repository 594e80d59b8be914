// The controller's cell actions: the clipboard, removing and creating
// cells and frames, exposure lengths, cycles and drawing locks.

#include "AS_BaseLevelElement.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetCellIterator.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_DrawingLevelObj.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_NamedCellLevelInterface.h"
#include "AS_SoundLevel.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CExposureDialog.h"
#include "CRenameCellDlg.h"
#include "DC_AddFramesCommand.h"
#include "DC_ClearDrawingCommand.h"
#include "DC_ClipBoardInfo.h"
#include "DC_CopyCommand.h"
#include "DC_CutCommand.h"
#include "DC_ElementCellCommands.h"
#include "DC_LipSyncCommands.h"
#include "DC_LockDrawingCommand.h"
#include "DC_MediaCommand.h"
#include "DC_ReLabelCellCommand.h"
#include "DC_RenameDrawingCommand.h"
#include "DC_RenameLevelCommand.h"
#include "DC_RestoreTimingCommand.h"
#include "DS_AnnotationDlg.h"
#include "DS_DopeSheetGrid.h"
#include "DS_DopeSheetViewImpl.h"
#include "DS_ExtendExposureDlg.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_UndoRedoManager.h"

#include <QMainWindow>

#include <algorithm>
#include <memory>

namespace {

constexpr AS_COVisIdx::eVisGroup kCellColumns = AS_COVisIdx::eDopeSheet;

UT_String CellLabel(const char* id)
{
    return UT_LoadString(UT_String(id), "DS_Strings");
}

// The scene the cell actions work in, with its project; false without.
struct CellTarget
{
    CAnimationSetObj* project = nullptr;
    CDopeSheetObj* scene = nullptr;
    explicit operator bool() const { return project && scene; }
    AS_DopeSheetId SceneId() const { return scene->GetDopeSheetId(); }
};

// The timing of the current element at one frame; empty without a
// named-cell element there.
std::vector<int> TimingAt(const AS_CellIterator& cells, int frame)
{
    std::vector<int> timing;
    // Asks for a range of one frame, first and last being the same. Callers take an empty result
    // as a reason to stop before they build a timing command.
    if (AS_NamedCellLevelInterface* named = cells.GetNamedCellLevel())
        named->GetRangeTiming(frame, frame, timing);
    return timing;
}

} // namespace

namespace {

CellTarget CurrentCellTarget(CDopeSheetObj* scene)
{
    // Only the project comes from the global; the scene is the caller's. Testing the result once
    // covers both pointers, which SceneId() relies on.
    return CellTarget{CAnimationSetObj::s_pAS, scene};
}

} // namespace

void DS_DopeSheetViewImpl::Copy()
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target)
        return;
    // Copying is not a change: no undo step.
    DC_CopyCommand copy(target.project, true, AS_GlobalCellIteratorObservable,
                        DD_DropMode::GetClipBoardDefault(), target.SceneId());
    // Execute hands back a command that the caller owns. Copying leaves nothing to reverse, so it
    // is deleted instead of going to the undo manager.
    delete copy.Execute();
}

void DS_DopeSheetViewImpl::Cut()
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target)
        return;
    DD_DropMode mode;
    mode.m_removeMode = DD_DropMode::kClear; // the cut cells stay, empty
    DC_CutCommand cut(target.project, true, AS_GlobalCellIteratorObservable, mode, target.SceneId());
    RunCommand(cut, CellLabel("IDS_EDIT_CUT"));
}

bool DS_DopeSheetViewImpl::Paste(bool asNew)
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target)
        return false;
    DD_DropMode mode;
    mode.m_pasteMode = DD_DropMode::kOverwrite;
    // As new, the paste makes drawings of its own; otherwise the choice is left to each element.
    mode.m_drawingMode = asNew ? DD_DropMode::kNewDrawings : DD_DropMode::kDecidePerElement;
    // The call needs both variables, but their values are not used afterwards.
    unsigned first = 0;
    unsigned count = 0;
    return DC_ClipBoardInfo::PasteFromClipboard(target.project, AS_GlobalCellIteratorObservable, mode, true,
                                                first, count);
}

void DS_DopeSheetViewImpl::DopeSheetDeleteCell(bool fromSelection, DD_DropMode mode)
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target)
        return;
    // Without fromSelection the cells are those StartDrag stored in m_dragSource, which may differ
    // from the selection by the time they are removed.
    const AS_CellIterator& cells =
        fromSelection ? static_cast<const AS_CellIterator&>(AS_GlobalCellIteratorObservable) : m_dragSource;
    DC_ElementCellCommands(target.project, target.scene).RemoveCells(cells, mode);
}

void DS_DopeSheetViewImpl::DopeSheetClearDrawing()
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target)
        return;
    DC_ClearDrawingCommand clear(target.project, true, AS_GlobalCellIteratorObservable, target.SceneId());
    RunCommand(clear, CellLabel("IDS_CLEAR_DRAWING"));
}

void DS_DopeSheetViewImpl::DopeSheetCreateNamedCell(DD_DropMode mode, unsigned count, bool before)
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target)
        return;
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    // Works on a private copy, so the program's own selection stays put. To insert after the
    // current cell, the copy steps one frame on and its selection shrinks to that one cell.
    if (!before) {
        cells.NextFrameUnbounded();
        cells.SetSelectionToCurrentPos();
    }
    DC_ElementCellCommands(target.project, target.scene).InsertCells(cells, count, mode, true);
}

void DS_DopeSheetViewImpl::DopeSheetAddEmptyCell(DD_DropMode mode, unsigned count, bool before)
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target)
        return;
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    // Unlike DopeSheetCreateNamedCell, this shifts the whole block down by one frame and keeps its
    // height and columns: a selection of frames 4 to 6 becomes 5 to 7.
    if (!before) {
        const CSelection top = cells.GetTopLeft();
        const CSelection bottom = cells.GetBottomRight();
        cells.SetSelection(top.frame + 1, top.GetVisIdx(), bottom.frame + 1, bottom.GetVisIdx());
    }
    DC_ElementCellCommands(target.project, target.scene).InsertCells(cells, count, mode, false);
}

void DS_DopeSheetViewImpl::DopeSheetAddFrame(unsigned count, int frame, bool after)
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target || !m_grid || m_grid->numCols() < 1 || frame < 0)
        return;
    DD_DropMode mode;
    mode.m_pasteMode = DD_DropMode::kInsert;
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    // The selection is one frame high and spans the grid's columns from 0 to the last, so the new
    // frames go into the whole sheet and not just the current element. The guard above ensures
    // there is at least one column.
    cells.SetSelection(kCellColumns, frame, 0, frame, m_grid->numCols() - 1);
    cells.SetCurrentPos(frame, AS_COVisIdx(kCellColumns, 0));
    DC_AddFramesCommand add(target.project, true, count, static_cast<unsigned>(frame), cells, after, mode,
                            target.SceneId());
    RunCommand(add, CellLabel("IDS_ADD_EMPTY_CELL"));
}

void DS_DopeSheetViewImpl::DopeSheetAddExposure(int frames)
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target)
        return;
    // This call also moves the program's current position to the top left of the selection. The
    // timing read further down is taken at that position, so the call must stay ahead of it even
    // when the dialog is not shown.
    const int exposure = GetCurrentExposure();
    // A negative count means that the user is asked, with the present exposure as the proposal.
    // Zero and above are used as given.
    if (frames < 0) {
        CExposureDialog dialog(m_window);
        dialog.SetFrames(exposure);
        if (dialog.Exec() != 1)
            return;
        frames = dialog.GetFrames();
    }
    std::vector<int> timing =
        TimingAt(AS_GlobalCellIteratorObservable, AS_GlobalCellIteratorObservable.GetCurrentFrame());
    if (timing.empty())
        return;
    // The number of selected frames, both ends included: a selection from frame 3 to 8 gives 6.
    const int count =
        AS_GlobalCellIteratorObservable.GetBottomFrame() - AS_GlobalCellIteratorObservable.GetTopFrame() + 1;
    DC_RestoreTimingCommand change(target.project, true, false, frames, timing, count,
                                   AS_GlobalCellIteratorObservable, target.SceneId());
    RunCommand(change, CellLabel("IDS_CHANGE_EXPOSURE"));
}

void DS_DopeSheetViewImpl::ChangeExposureBy(int step, const char* label)
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target || !AS_GlobalCellIteratorObservable.GetCurrentBaseLevelElementPtr() ||
        !m_rules.SelectionWithCells())
        return;
    // As in DopeSheetAddExposure, the call first moves the current position to the top left of the
    // selection. The copy made below therefore already stands on that cell.
    const int exposure = GetCurrentExposure();
    // An exposure cannot shrink to nothing: with a length of 1 and a step of -1 the sum is 0, and
    // the command is not run.
    if (exposure + step <= 0)
        return;
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    std::vector<int> timing = TimingAt(cells, cells.GetCurrentFrame());
    if (timing.empty())
        return;
    // Only the exposure at the current cell changes, whatever the size of the selection. The count
    // of 1 passed to the command matches this one-cell selection.
    cells.SetSelectionToCurrentPos();
    DC_RestoreTimingCommand change(target.project, true, false, exposure + step, timing, 1, cells,
                                   target.SceneId());
    RunCommand(change, CellLabel(label));
}

void DS_DopeSheetViewImpl::AddExposure()
{
    ChangeExposureBy(1, "IDS_ADD_EXPOSURE");
}

void DS_DopeSheetViewImpl::RemoveExposure()
{
    ChangeExposureBy(-1, "IDS_REMOVE_EXPOSURE");
}

void DS_DopeSheetViewImpl::CreateCycle(int count)
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target || !AS_GlobalCellIteratorObservable.GetCurrentBaseLevelElementPtr() ||
        !m_rules.SelectionWithCells())
        return;
    DC_ElementCellCommands(target.project, target.scene).CreateCycle(AS_GlobalCellIteratorObservable, count);
}

void DS_DopeSheetViewImpl::LockDrawing()
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    bool locked = false;
    // CheckLockSelection fills in locked, so it has to run before the flag is read below. The
    // selection must be lockable, not empty and in a vector column.
    if (!target || !m_rules.CheckLockSelection(locked) || m_rules.IsEmpty() || !m_rules.IsVectorColumn())
        return;
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    // A toggle: the command gets the opposite of the present state, and the undo label names what
    // is about to happen, so a locked selection is run as an unlock.
    DC_LockDrawingCommand lock(target.project, true, !locked, cells, target.SceneId());
    RunCommand(lock, CellLabel(locked ? "IDS_DS_UNLOCK" : "IDS_DS_LOCK"));
}

// Exposures extended down to a frame or dragged in the grid.

void DS_DopeSheetViewImpl::UpdateSetExposureTo(bool& canExtend, bool& askFrames) const
{
    canExtend = askFrames = false;
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    cells.TopLeft();
    AS_DopeSheetLevelObj* level = cells.GetCurrentLevelPtr();
    if (!level || !cells.GetNamedCellLevel())
        return;
    const int top = std::max(0, cells.GetTopFrame());
    // Extending needs a drawing somewhere from frame 0 down to the top of the selection. With
    // drawings on frames 0 to 2 and the empty cell 5 selected, canExtend is true, but askFrames
    // stays false because cell 5 itself is empty.
    canExtend = !level->IsEmpty(0, top);
    askFrames = canExtend && !level->IsEmpty(top, top) && cells.IsOneCellSelection();
}

void DS_DopeSheetViewImpl::SetExposureTo()
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target)
        return;
    // Moves the program's own position, not just the copy's, and it stays moved when the method
    // returns early. The copy has to be taken after this so that it starts at the top left as
    // well.
    AS_GlobalCellIteratorObservable.TopLeft();
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    AS_DopeSheetLevelObj* level = cells.GetCurrentLevelPtr();
    AS_NamedCellLevelInterface* named = cells.GetNamedCellLevel();
    if (!level || !named)
        return;
    int start = std::max(0, cells.GetTopFrame());
    const bool ask = m_rules.SelectionWithCells() && cells.IsOneCellSelection();
    // With drawings on frames 0 to 2 and the empty frames 5 to 9 selected, start walks from 5 up
    // to 2 and the exposure then runs on to frame 9. Nothing above the selection leaves start at
    // -1 and ends the method.
    if (!m_rules.SelectionWithCells()) {
        // From an empty cell: the exposure above it comes down.
        while (start >= 0 && level->IsEmpty(start, start))
            --start;
        if (start < 0)
            return;
    }
    // Called for its effect on start, which is moved up to the first frame of the exposure; the
    // length it returns is not needed.
    named->GetCurrentExposure(start);
    int end = cells.GetBottomFrame();
    if (ask) {
        DS_ExtendExposureDlg dialog(start, m_window);
        // The dialog counts frames from 1 and the sheet from 0, hence the 1 added here and taken
        // off again when the answer is read.
        dialog.SetFrame(end + 1);
        if (dialog.Exec() != 1)
            return;
        end = dialog.GetFrame() - 1;
    }
    // Both ends count: start 4 and an answer of 10 give end 9 and length 6. An answer above the
    // start gives zero or less and is refused.
    const int length = end - start + 1;
    if (length <= 0)
        return;
    const AS_COVisIdx column = cells.GetCurrentLevelIdx(kCellColumns);
    // The command's selection covers the whole new length, and the current position goes back to
    // start because the timing is read there.
    cells.SetSelection(start, column, end, column);
    cells.SetCurrentPos(start, column);
    std::vector<int> timing = TimingAt(cells, start);
    if (timing.empty())
        return;
    DC_RestoreTimingCommand change(target.project, true, true, length, timing, 1, cells, target.SceneId());
    RunCommand(change, CellLabel("IDS_CHANGE_EXPOSURE"));
}

void DS_DopeSheetViewImpl::DragExposureCallBack(int sourceColumn, long sourceRow, int, long targetRow)
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target || !(m_rules.IsVectorColumn() || m_rules.IsBitmapColumn()) || !m_rules.SelectionWithCells())
        return;
    int first = 0;
    // Sets first to the frame where the dragged exposure begins, so the user may grab it at a
    // lower cell. The length found here serves below to detect a drag that changes nothing.
    const int exposure = GetCurrentExposure(sourceColumn, static_cast<int>(sourceRow), first);
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    const AS_COVisIdx column(kCellColumns, sourceColumn);
    cells.SetSelection(first, column, first, column);
    cells.SetCurrentPos(first, column);
    if (!cells.SelectionWithCells() || !cells.IsOneCellSelection())
        return;
    // The length counts from the first frame to the target, both included: first 4 and target 9
    // give 6. A target above the exposure, such as row 2, would give -1 and is raised to 1.
    const int length = std::max(1, static_cast<int>(targetRow) - first + 1);
    // Dropping the edge where it was adds no undo step.
    if (length == exposure)
        return;
    std::vector<int> timing =
        TimingAt(AS_GlobalCellIteratorObservable, AS_GlobalCellIteratorObservable.GetCurrentFrame());
    if (timing.empty())
        return;
    DC_RestoreTimingCommand change(target.project, true, false, length, timing, 1, cells, target.SceneId());
    RunCommand(change, CellLabel("IDS_CHANGE_EXPOSURE"));
}

// Cell labels, drawing names and cell notes.

void DS_DopeSheetViewImpl::RenameCell(const UT_String& name, bool renameExposure)
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target)
        return;
    AS_CellIterator& cells = AS_GlobalCellIteratorObservable;
    if (AS_SoundLevel* sound = cells.GetCurrentSoundLevelPtr()) {
        // A sound's cells name its mouths: always rewritten.
        UT_String old;
        sound->GetLipSyncName(cells.GetCurrentFrame(), old);
        DC_SetLipSyncNameCommand mouth(target.project, true, cells, old, name, target.SceneId());
        RunCommand(mouth, CellLabel("IDS_DS_CHANGE_CELL_LABEL"));
        return;
    }
    const AS_DopeSheetDrawingObj* drawing = cells.GetDrawing();
    const UT_String old = drawing ? drawing->GetNameSuffix() : UT_String();
    // An empty name cannot wipe out an existing label, and an index of -1 means the element has no
    // column here.
    if ((name.empty() && !old.empty()) || cells.GetCurrentLevelIdx(kCellColumns).index == -1)
        return;
    // Case does not count: typing "a1" over "A1" changes nothing. DopeSheetRenameCell compares the
    // exact text instead, so a change of case gets past its first test.
    if (name.ToQString().compare(old.ToQString(), Qt::CaseInsensitive) == 0)
        return;
    DC_ReLabelCellCommand relabel(target.project, true, cells, name, target.SceneId(), renameExposure);
    RunCommand(relabel, CellLabel("IDS_DS_CHANGE_CELL_LABEL"));
}

void DS_DopeSheetViewImpl::DopeSheetRenameCell()
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    AS_CellIterator& cells = AS_GlobalCellIteratorObservable;
    auto* element = dynamic_cast<AS_DrawingLevelObj*>(cells.GetCurrentLevelPtr());
    const AS_DopeSheetDrawingObj* drawing = cells.GetDrawing();
    if (!target || !element || !drawing)
        return;
    const UT_String old = drawing->GetNameSuffix();
    // The id and the old name are read before the dialog opens, and the command is later given the
    // id, not the drawing pointer.
    const DopeSheetDrawingId id = drawing->GetDrawingId();
    CRenameCellDlg dialog(element->GetLevelType() != AS_BITMAP_LEVEL, m_window);
    dialog.SetName(old);
    if (dialog.Exec() != 1)
        return;
    const UT_String name = dialog.GetName();
    if (name.utf8() == old.utf8())
        return;
    // Names are unique within an element, so a name that already has a drawing is refused with a
    // message and nothing is changed.
    if (element->GetDrawing(name)) {
        const QString text = UT_LoadString(UT_String("IDS_CONTAIN_DRAWING"), "DS_Strings").ToQString();
        UT_InfoMessage(UT_String(text.arg(name.ToQString())));
        return;
    }
    AS_DopeSheetCellIterator copy(cells);
    DC_RenameDrawingCommand rename(target.project, true, target.SceneId(), element->GetLevelId(), id, name,
                                   copy, target.SceneId());
    RunCommand(rename, CellLabel("IDS_RENAME_DRAWING"));
}

void DS_DopeSheetViewImpl::InsertCellAnnotation()
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target || !m_grid)
        return;
    DS_AnnotationDlg dialog(m_window);
    // The old text is looked up at the grid's current cell, while the new one is written at the
    // program's current position. Both mean the same cell only because SelectionChange and
    // UpdateSelection keep the two in step.
    dialog.SetAnnotation(GetCellAnnotation(m_grid->currentIndex().column(), m_grid->currentIndex().row()));
    if (dialog.Exec() != 1)
        return;
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    DC_ModifyCellNoteCommand note(target.project, dialog.GetAnnotation(), cells, target.SceneId());
    RunCommand(note, CellLabel("IDS_DS_MOD_CELL_NOTE"));
}

void DS_DopeSheetViewImpl::MediaExtend()
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    AS_CellIterator& cells = AS_GlobalCellIteratorObservable;
    AS_MediaLinkLevelObj* media = cells.GetCurrentMediaLinkLevelPtr();
    if (!target || !media)
        return;
    // The sequences as they were, taken before the change: its undo.
    auto snapshot = std::make_unique<DC_MediaCommand>(target.project, true, cells, target.SceneId());
    const int top = cells.GetTopLeft().frame;
    const int bottom = cells.GetBottomRight().frame;
    // If the element has nothing to extend, the snapshot is dropped unused and no undo step
    // appears. The length counts both ends of the selection.
    if (!media->ExtendSequenceUnderSeq(top, bottom - top + 1))
        return;
    target.project->GetUndoRedoManager()->AddUndo(std::move(snapshot), CellLabel("IDS_DS_RESET_MEDIA"));
    // The element was changed directly, without running a command, so the observers are told from
    // here. Without this the grid would not learn of the new timing.
    if (AS_DopeSheetNotifProxy* hub = target.project->GetDopeSheetNotifProxy())
        hub->NotifyTiming(nullptr, AS_DopeSheetUpdateData::eTimingChanged, AS_DopeSheetCellIterator(cells));
}
