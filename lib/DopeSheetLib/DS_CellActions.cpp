// The controller's cell actions: the clipboard, removing and creating
// cells and frames, exposure lengths, cycles and drawing locks.

#include "AS_BaseLevelElement.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetCellIterator.h"
#include "AS_NamedCellLevelInterface.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CExposureDialog.h"
#include "DC_AddFramesCommand.h"
#include "DC_ClearDrawingCommand.h"
#include "DC_ClipBoardInfo.h"
#include "DC_CopyCommand.h"
#include "DC_CreateCellsCommand.h"
#include "DC_CutCommand.h"
#include "DC_CycleCommand.h"
#include "DC_LockDrawingCommand.h"
#include "DC_RemoveCellsCommand.h"
#include "DC_RestoreTimingCommand.h"
#include "DS_DopeSheetGrid.h"
#include "DS_DopeSheetViewImpl.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QMainWindow>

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
    if (AS_NamedCellLevelInterface* named = cells.GetNamedCellLevel())
        named->GetRangeTiming(frame, frame, timing);
    return timing;
}

} // namespace

namespace {

CellTarget CurrentCellTarget(CDopeSheetObj* scene)
{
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
    mode.m_drawingMode = asNew ? DD_DropMode::kNewDrawings : DD_DropMode::kDecidePerElement;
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
    mode.m_createKeyframe = true;
    const AS_CellIterator& cells =
        fromSelection ? static_cast<const AS_CellIterator&>(AS_GlobalCellIteratorObservable) : m_dragSource;
    DC_RemoveCellsCommand remove(target.project, true, cells, mode, target.SceneId(), -1);
    RunCommand(remove, CellLabel("IDS_DELETE_CELLS"));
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
    if (!before) {
        cells.NextFrameUnbounded();
        cells.SetSelectionToCurrentPos();
    }
    DC_CreateCellsCommand create(target.project, true, count, true, cells, mode, target.SceneId());
    RunCommand(create, CellLabel("IDS_CREATE_NAMED_CELL"));
}

void DS_DopeSheetViewImpl::DopeSheetAddEmptyCell(DD_DropMode mode, unsigned count, bool before)
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target)
        return;
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    if (!before) {
        const CSelection top = cells.GetTopLeft();
        const CSelection bottom = cells.GetBottomRight();
        cells.SetSelection(top.frame + 1, top.GetVisIdx(), bottom.frame + 1, bottom.GetVisIdx());
    }
    DC_CreateCellsCommand create(target.project, true, count, false, cells, mode, target.SceneId());
    RunCommand(create, CellLabel("IDS_ADD_EMPTY_CELL"));
}

void DS_DopeSheetViewImpl::DopeSheetAddFrame(unsigned count, int frame, bool after)
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target || !m_grid || m_grid->numCols() < 1 || frame < 0)
        return;
    DD_DropMode mode;
    mode.m_pasteMode = DD_DropMode::kInsert;
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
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
    const int exposure = GetCurrentExposure();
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
    const int count =
        AS_GlobalCellIteratorObservable.GetBottomFrame() - AS_GlobalCellIteratorObservable.GetTopFrame() + 1;
    DC_RestoreTimingCommand change(target.project, true, false, frames, timing, count,
                                   AS_GlobalCellIteratorObservable, target.SceneId());
    RunCommand(change, CellLabel("IDS_CHANGE_EXPOSURE"));
}

void DS_DopeSheetViewImpl::ChangeExposureBy(int step, const char* label)
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    if (!target || !AS_GlobalCellIteratorObservable.GetCurrentBaseLevelElementPtr() || !SelectionWithCells())
        return;
    const int exposure = GetCurrentExposure();
    if (exposure + step <= 0)
        return;
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    std::vector<int> timing = TimingAt(cells, cells.GetCurrentFrame());
    if (timing.empty())
        return;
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
    if (!target || !AS_GlobalCellIteratorObservable.GetCurrentBaseLevelElementPtr() || !SelectionWithCells())
        return;
    DC_CycleCommand cycle(target.project, AS_GlobalCellIteratorObservable, target.SceneId(), count);
    RunCommand(cycle, CellLabel("IDS_DS_CREATE_CYCLE"));
}

void DS_DopeSheetViewImpl::LockDrawing()
{
    const CellTarget target = CurrentCellTarget(GetCurrentDopeSheet());
    bool locked = false;
    if (!target || !CheckLockSelection(locked) || IsEmpty() || !IsVectorColumn())
        return;
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    DC_LockDrawingCommand lock(target.project, true, !locked, cells, target.SceneId());
    RunCommand(lock, CellLabel(locked ? "IDS_DS_UNLOCK" : "IDS_DS_LOCK"));
}
