// Cell and exposure edits from the timeline: cells inserted (asking how
// many for a single cell), exposure added or removed for every selected
// element in one step, exposures set and extended, cycles, blank frames
// inserted and removed at the current cell, the selected cells deleted and
// drawings updated from their templates. Each edit is a dope-sheet command
// run through the project's undo list.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DrawingKey.h"
#include "AS_DrawingLevelObj.h"
#include "AS_NamedCellLevelInterface.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CCreateCellDialog.h"
#include "CDopeSheetObj.h"
#include "CExposureDialog.h"
#include "DB_CopyObject.h"
#include "DC_AddCellsCommand.h"
#include "DC_AddFramesCommand.h"
#include "DC_AddRemoveExposure.h"
#include "DC_Command.h"
#include "DC_ElementCellCommands.h"
#include "DC_ExtendLevels.h"
#include "DC_RemoveDrawingCommand.h"
#include "DC_RestoreTimingCommand.h"
#include "DC_UpdateFromTemplate.h"
#include "DD_DragMode.h"
#include "DD_DrawingUpdateInfoCol.h"
#include "DS_AdvancedColumnateDlg.h"
#include "DS_CreateCycleDlg.h"
#include "DS_ValidateDrawingsDlg.h"
#include "GR_DrawingObj.h"
#include "TL_ElementLayer.h"
#include "TL_PallixLayerList.h"
#include "TL_SoundLayer.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QApplication>

#include <algorithm>
#include <memory>

namespace {

UT_String TL_CellEditLabel(const char* id, const char* table)
{
    return UT_LoadString(UT_String(id), table);
}

// The narrowing is done on a local iterator, so the application's own selection keeps its whole
// levels. A selection that is not whole levels comes back unchanged and can still cover several
// cells, which the blank-frame edits and SetExposureTo then act on.
AS_CellIterator TL_CellEditFocusedCopy()
{
    AS_CellIterator copy(AS_GlobalCellIteratorObservable);
    if (copy.IsWholeLevels())
        copy.SetSelectionToCurrentPos();
    return copy;
}

} // namespace

// Changes the exposure at the current frame in each selected element, whatever frames are
// selected. With the current frame at 12 and three rows chosen, the iterator is set to frame 12 of
// each row in turn, and up to three reverse commands end up in a single undo entry.
void TL_PallixLayerList::CommonAddRemoveExposure(bool add)
{
    // A null project also gives a null scene, so the one test below covers the later uses of
    // m_project. The other edits here that fetch the scene this way rely on the same thing.
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!scene)
        return;
    AS_CellIterator copy(AS_GlobalCellIteratorObservable);
    const int frame = copy.GetCurrentFrame();
    AS_COVisIdxCol range;
    if (!GetSelectedLayerRange(range, true, true, false, false) || range.empty())
        return;
    const TL_Selection saved = GetSelection();
    auto step = std::make_unique<UT_ComplexCommand>();
    for (const AS_COVisIdx& element : range) {
        copy.SetSelection(frame, element, frame, element);
        copy.SetCurrentPos(frame, element);
        // The call makes the change at once and returns the command that reverses it. A null
        // result adds nothing to the step, so if no element changed the step stays empty and no
        // undo entry is filed.
        if (UT_Command* reverse =
                DC_AddRemoveExposure(m_project, true, add ? 1 : -1, copy, scene->GetDopeSheetId()))
            step->AddCommand(reverse);
    }
    // The changes are made: the step is only filed, never run again.
    if (!step->IsEmpty())
        m_project->GetUndoRedoManager()->AddUndo(std::move(step),
                                                 UT_String(add ? "Add Frame" : "Remove Frame"));
    // Listeners are told before the saved selection is put back, so the rows chosen at the start
    // are the ones left selected at the end.
    NotifySelectionListeners();
    SetSelection(saved);
    MarkForUpdate(true);
}

// Built afresh at each call, so it works on the dope sheet that is current at that moment. With no
// project, both pointers handed over are null.
DC_ElementCellCommands TL_PallixLayerList::ElementCellCommands() const
{
    return DC_ElementCellCommands(m_project, m_project ? m_project->GetCurrentDopeSheet() : nullptr);
}

void TL_PallixLayerList::InsertBlankFrame()
{
    DD_DropMode options;
    options.m_pasteMode = DD_DropMode::kInsert;
    options.m_removeMode = DD_DropMode::kClear;
    // The false in last place is the argument that TL_CreateCells fills with its named flag, so
    // this asks for one unnamed cell.
    ElementCellCommands().InsertCells(TL_CellEditFocusedCopy(), 1, options, false);
}

void TL_PallixLayerList::RemoveBlankFrame()
{
    DD_DropMode options;
    options.m_pasteMode = DD_DropMode::kInsert;
    // Closing the gap makes this the counterpart of InsertBlankFrame; with kClear the cells would
    // be emptied and the later ones would stay where they are.
    options.m_removeMode = DD_DropMode::kRemoveAndClose;
    ElementCellCommands().RemoveCells(TL_CellEditFocusedCopy(), options);
}

// Empties the selected cells without closing the gap, so later cells keep their frames. The
// waveforms are refreshed only after the removal, since they have to show the result.
void TL_PallixLayerList::DeleteCells()
{
    AS_CellIterator selected;
    if (!GetSelectedIterator(selected))
        return;
    DD_DropMode options;
    options.m_removeMode = DD_DropMode::kClear;
    ElementCellCommands().RemoveCells(selected, options);
    RecomputeWaveformsForSoundSelection();
}

// Takes its range from the timeline's own m_selection, laid over a copy of the global iterator.
// The options start from m_moveMode and only the remove mode is replaced, so the other move
// settings still apply.
void TL_PallixLayerList::DeleteSelectionContent(bool closeGap)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!scene)
        return;
    AS_CellIterator copy(AS_GlobalCellIteratorObservable);
    SetSelectionOnIterator(m_selection, copy, true, false, false);
    DD_DropMode options = m_moveMode;
    options.m_removeMode = closeGap ? DD_DropMode::kRemoveAndClose : DD_DropMode::kClear;
    DC_ElementCellCommands(m_project, scene).RemoveCells(copy, options);
}

void TL_PallixLayerList::RecomputeWaveformsForSoundSelection()
{
    // Only the first selected row decides. A null layer also fails the cast, so a missing row ends
    // here like any row that is not a sound layer.
    if (!MustDrawSoundWaveforms() ||
        !dynamic_cast<const TL_SoundLayer*>(GetInternalLayer(FirstSelectedRow())))
        return;
    RecomputeWaveforms();
    NotifyListeners(0);
}

// The number of cells comes from the frames selected: one frame opens the dialog, while more
// insert that many cells ahead of the selection without asking. A selection starting at frame 5
// and 4 frames long gives top 5, bottom 8 and a count of 4.
void TL_PallixLayerList::InsertCells()
{
    if (m_selection.GetNumberOfLayers() == 0)
        return;
    TL_Selection walk = m_selection;
    const int firstRow = walk.GetFirstLayer();
    const int first = firstRow;
    const int last = first + m_selection.GetNumberOfLayers() - 1;
    // With rows but no cells selected, top and bottom both stay at the current frame, so the count
    // is 1 and the dialog opens.
    int top = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    int bottom = top;
    if (m_selection.HasCellSelected()) {
        top = GetSelectionStartFrame();
        bottom = top + GetSelectionNumberOfFrames() - 1;
    }
    AS_CellIterator copy(AS_GlobalCellIteratorObservable);
    // The rows are treated as one unbroken block: 3 layers from row 2 give rows 2 to 4.
    const AS_COVisIdx firstElement(AS_COVisIdx::eTimeline, first);
    copy.SetSelection(top, firstElement, bottom, AS_COVisIdx(AS_COVisIdx::eTimeline, last));
    copy.SetCurrentPos(top, firstElement);
    const int count = bottom - top + 1;
    DD_DropMode options;
    options.m_pasteMode = DD_DropMode::kInsert;
    options.m_removeMode = DD_DropMode::kRemoveAndClose;
    if (count < 2) {
        CCreateCellDialog dialog(true, QApplication::activeWindow());
        dialog.SetBefore(true);
        dialog.SetNumber(1);
        if (dialog.Exec() != 1)
            return;
        const auto number = static_cast<unsigned>(dialog.GetNumber());
        // The all-elements choice is tested first, so it wins over the named choice. The 0 or 1 is
        // AddFrame's position code, where 1 means after the current frame.
        if (dialog.GetInAllElements())
            AddFrame(copy, dialog.GetNumber(), dialog.GetBefore() ? 0 : 1);
        else if (dialog.GetNamed())
            CreateNamedCell(copy, options, number, dialog.GetBefore());
        else
            AddEmptyCell(copy, options, number, dialog.GetBefore());
    } else {
        // The first row alone picks the kind of cell for the whole block. A row that is not an
        // element layer leaves the pointer null and gets named cells.
        const auto* row = dynamic_cast<const TL_ElementLayer*>(GetInternalLayer(firstRow));
        if (row && row->IsBitmapLayer())
            AddEmptyCell(copy, options, static_cast<unsigned>(count), true);
        else
            CreateNamedCell(copy, options, static_cast<unsigned>(count), true);
    }
    RecomputeWaveformsForSoundSelection();
}

namespace {

// Common body of CreateNamedCell and AddEmptyCell, which differ only in the named flag. The shift
// for inserting after is made on a copy, so the caller's iterator keeps its position.
void TL_CreateCells(CAnimationSetObj* project, AS_CellIterator& it, const DD_DropMode& mode, unsigned count,
                    bool before, bool named)
{
    CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    if (!scene)
        return;
    AS_CellIterator copy(it);
    if (!before) {
        // After the cells chosen: the same elements, one frame down.
        const AS_COVisIdx topLeft = copy.GetTopLeft().GetVisIdx();
        const AS_COVisIdx bottomRight = copy.GetBottomRight().GetVisIdx();
        // A cell at frame 5 gives a selection at frame 6, so inserting ahead of that point lands
        // just after the cell. The current position on the next line is read from the shifted
        // selection and is 6 as well.
        copy.SetSelection(copy.GetTopFrame() + 1, topLeft, copy.GetBottomFrame() + 1, bottomRight);
        copy.SetCurrentPos(copy.GetTopFrame(), topLeft);
    }
    DC_ElementCellCommands(project, scene).InsertCells(copy, count, mode, named);
}

} // namespace

void TL_PallixLayerList::CreateNamedCell(AS_CellIterator& it, DD_DropMode mode, unsigned count, bool before)
{
    TL_CreateCells(m_project, it, mode, count, before, true);
}

void TL_PallixLayerList::AddEmptyCell(AS_CellIterator& it, DD_DropMode mode, unsigned count, bool before)
{
    TL_CreateCells(m_project, it, mode, count, before, false);
}

// Any position code other than 1 means before. With the current frame at 10, code 1 passes frame
// 11 and after as true, while code 0 passes frame 10 and false.
void TL_PallixLayerList::AddFrame(AS_CellIterator& it, int count, int where)
{
    AddFrameImpl(it, static_cast<unsigned>(count), it.GetCurrentFrame() + (where == 1 ? 1 : 0), where == 1);
}

// Replaces the iterator's selection with one frame across all the rows, so the rows the caller had
// selected do not limit the edit.
void TL_PallixLayerList::AddFrameImpl(AS_CellIterator& it, unsigned count, int frame, bool after)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!scene)
        return;
    DD_DropMode options;
    options.m_pasteMode = DD_DropMode::kInsert;
    AS_CellIterator copy(it);
    const AS_COVisIdx firstRow(AS_COVisIdx::eTimeline, 0);
    // Six layers give rows 0 to 5. The lower bound keeps the last row at 0, not -1, when there are
    // no layers.
    copy.SetSelection(frame, firstRow, frame,
                      AS_COVisIdx(AS_COVisIdx::eTimeline, std::max(0, GetNumberOfInternalLayers() - 1)));
    copy.SetCurrentPos(frame, firstRow);
    DC_AddFramesCommand command(m_project, true, count, static_cast<unsigned>(frame), copy, after, options,
                                scene->GetDopeSheetId());
    DC_ExecuteAndAddUndo(command, *m_project->GetUndoRedoManager(),
                         TL_CellEditLabel("IDS_ADD_EMPTY_CELL", "DS_Strings"));
}

// A negative length means ask the user, with the dialog opening on the exposure now at the top
// frame. Zero is not negative, so it goes to the command without a question.
void TL_PallixLayerList::SetExposureTo(int frames)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    AS_CellIterator copy = TL_CellEditFocusedCopy();
    AS_NamedCellLevelInterface* named = copy.GetNamedCellLevel();
    if (!scene || !named)
        return;
    const int top = copy.GetTopFrame();
    const int bottom = copy.GetBottomFrame();
    // GetCurrentExposure gets its own variable, because top must still hold the first selected
    // frame when the timing is read.
    int start = top;
    const int length = named->GetCurrentExposure(start);
    if (frames < 0) {
        CExposureDialog dialog(QApplication::activeWindow());
        dialog.SetFrames(length);
        if (dialog.Exec() != 1)
            return;
        frames = dialog.GetFrames();
    }
    std::vector<int> timing;
    // The existing timing is read before the command is built, as the command works from it. An
    // empty result ends the edit with no undo entry.
    named->GetRangeTiming(top, bottom, timing);
    if (timing.empty())
        return;
    DC_RestoreTimingCommand command(m_project, true, false, frames, timing, bottom - top + 1, copy,
                                    scene->GetDopeSheetId());
    DC_ExecuteAndAddUndo(command, *m_project->GetUndoRedoManager(),
                         TL_CellEditLabel("IDS_CHANGE_EXPOSURE", "DS_Strings"));
}

void TL_PallixLayerList::ExtendLevel()
{
    AS_COVisIdxCol range;
    if (!m_project || !GetSelectedLayerRange(range, true, true, false, true) || range.empty())
        return;
    DC_ExtendLevels command(m_project, range, AS_GlobalCellIteratorObservable);
    // Execute makes the change and returns the command to file. The label is the one SetExposureTo
    // uses, so both edits read the same in the undo list.
    m_project->GetUndoRedoManager()->AddUndo(command.Execute(),
                                             TL_CellEditLabel("IDS_CHANGE_EXPOSURE", "DS_Strings"));
}

void TL_PallixLayerList::CreateCycle()
{
    // Tested before the dialog opens, so the user is not asked to describe a cycle that has no
    // dope sheet to go into.
    if (!m_project || !m_project->GetCurrentDopeSheet())
        return;
    DS_CreateCycleDlg dialog(QApplication::activeWindow());
    if (dialog.Exec() == 1)
        ElementCellCommands().CreateCycle(AS_GlobalCellIteratorObservable, dialog.GetCycle());
}

void TL_PallixLayerList::CreateAdvancedCycle()
{
    if (!m_project)
        return;
    // The dialog makes its own change.
    DS_AdvancedColumnateDlg dialog(AS_GlobalCellIteratorObservable, m_project, QApplication::activeWindow());
    dialog.Exec();
}

void TL_PallixLayerList::UpdateDrawingFromTemplate()
{
    AS_COVisIdxCol range;
    if (!m_project || !GetSelectedLayerRange(range, true, true, false, false) || range.empty())
        return;
    const TL_Selection saved = GetSelection();
    DC_UpdateFromTemplate update(m_project, AS_GlobalCellIteratorObservable, range);
    DD_DrawingUpdateInfoCol list;
    // One list links the steps: it is filled here, shown in the dialog, then handed to Update.
    // Nothing is filed for undo unless the dialog is accepted.
    update.CheckChangedDrawings(list);
    DS_ValidateDrawingsDlg dialog(list, QApplication::activeWindow());
    if (dialog.Exec() == 1)
        m_project->GetUndoRedoManager()->AddUndo(update.Update(list, dialog.GetUpdateColor()),
                                                 TL_CellEditLabel("IDS_DS_UPDATE_DRAWING_CMD", "DS_Strings"));
    // Accepted or not, the rows chosen stay chosen.
    SetSelection(saved);
    MarkForUpdate(true);
}

// Splits the exposure under the current frame in each selected column: earlier frames keep the old
// drawing, and the rest get a new one holding a copy of its content. All columns share one undo
// step.
void TL_PallixLayerList::DuplicateDrawing()
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    AS_CompositionOrder* order = GlobalOrder();
    AS_COVisIdxCol range;
    if (!scene || !order || !GetSelectedLayerRange(range, true, true, false, false) || range.empty())
        return;
    const TL_Selection saved = GetSelection();
    auto step = std::make_unique<UT_ComplexCommand>();
    const int frame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy();
    for (const AS_COVisIdx& column : range) {
        // A negative index or a level that is not a drawing level leaves element null, and that
        // column is skipped, as is one with no drawing at this frame.
        const int node = order->GetIdxFromVisIdx(column);
        auto* element =
            node >= 0 ? dynamic_cast<AS_DrawingLevelObj*>(order->GetLevelPtr(static_cast<unsigned>(node)))
                      : nullptr;
        AS_DopeSheetDrawingObj* old = element ? element->GetDrawing(static_cast<unsigned>(frame)) : nullptr;
        if (!old)
            continue;
        // Goes in as the current frame and is used afterwards as the first frame of the exposure,
        // which may lie earlier.
        int start = frame;
        const int length = element->GetCurrentExposure(start);
        // The exposure's cells as they are, put back by undo.
        AS_CellIterator copy(AS_GlobalCellIteratorObservable);
        copy.SetSelection(start, column, start + length - 1, column);
        copy.SetCurrentPos(start, column);
        DD_DropMode overwrite;
        overwrite.m_pasteMode = DD_DropMode::kOverwrite;
        // This has to come before SetCellDrawingId below, while the cells still show the old
        // drawing.
        step->AddCommand(new DC_AddCellsCommand(m_project, true, copy, overwrite, DD_DragMode(true),
                                                scene->GetDopeSheetId()));
        // The new drawing from the current frame to the exposure's end.
        copy.SetSelection(frame, column, frame, column);
        copy.SetCurrentPos(frame, column);
        GR_DrawingObj* content = old->GetDrawingObj();
        AS_DopeSheetDrawingObj* made = copy.CreateDrawing(nullptr);
        if (!made)
            continue;
        // For an exposure over frames 10 to 15 with the current frame at 12, start is 10 and
        // length is 6, so the new drawing covers 6 - (12 - 10) = 4 frames, 12 to 15.
        element->SetCellDrawingId(made->GetDrawingId(), static_cast<unsigned>(frame),
                                  static_cast<unsigned>(length - (frame - start)));
        if (content) {
            GR_DrawingObj* duplicate = nullptr;
            try {
                DB_CopyObject(content, duplicate, element->GetPalettes(), scene->GetDopeSheetId());
            } catch (const std::exception&) {
                // A failed copy does not stop the edit: the new drawing stays in place without
                // content, just as when the old one had none.
                duplicate = nullptr;
            }
            if (duplicate)
                made->SetDrawingObj(duplicate);
        }
        step->AddCommand(new DC_RemoveDrawingCommand(m_project, true, copy, scene->GetDopeSheetId()));
        // Sent for each column inside the loop, the timing change first and then the new drawing's
        // content, while the iterator still points at the new cell.
        if (hub) {
            hub->NotifyTiming(nullptr, AS_DopeSheetUpdateData::eTimingChanged, copy);
            hub->NotifyDrawingLevel(
                nullptr, AS_DopeSheetUpdateData::eDrawingContentSet,
                AS_DrawingKey{scene->GetDopeSheetId(), element->GetLevelId(), made->GetDrawingId()}, *scene,
                element, made);
        }
    }
    // If every column was skipped there is nothing to file, but the selection is still restored
    // and the redraw still requested.
    if (!step->IsEmpty())
        m_project->GetUndoRedoManager()->AddUndo(
            std::move(step), TL_CellEditLabel("IDS_DS_DUPLICATE_DRAWING_CMD", "DS_Strings"));
    SetSelection(saved);
    MarkForUpdate(true);
}
