// Clipboard and visibility edits from the timeline: the selected cells cut,
// copied and pasted through the dope sheet's clipboard (with the special
// options remembered between uses), and elements shown, hidden and locked
// in the scene. A row's shown state changes first; the scene follows it.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_ClipBoardInfo.h"
#include "DC_Command.h"
#include "DC_CopyCommand.h"
#include "DC_CutCommand.h"
#include "DC_ShowLevelCommand.h"
#include "TL_PallixLayerList.h"
#include "TL_PasteSpecialDlg.h"
#include "TL_PegLayer.h"
#include "TL_SoundLayer.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <algorithm>
#include <memory>

namespace {

// Both arguments go straight to UT_LoadString, so an id only resolves within the table named
// beside it: the cut label is looked up in DS_Strings, the show and hide labels in TL_Strings.
UT_String TL_ClipLabel(const char* id, const char* table)
{
    return UT_LoadString(UT_String(id), table);
}

// An empty range holds nothing. ShowAllOtherElements relies on that: with no row selected, every
// row counts as another element.
bool TL_ClipRangeHolds(const AS_COVisIdxCol& range, const AS_COVisIdx& index)
{
    return std::find(range.begin(), range.end(), index) != range.end();
}

} // namespace

// Walks the iterator's levels until one maps to a sound row. The walk moves the iterator it is
// given, so CutCells and CopyCells call this only after their command has taken the selection. A
// missing level becomes row -1, which must yield no layer for the cast to fail.
bool TL_PallixLayerList::IteratorShowsSoundRow(AS_CellIterator& iterator) const
{
    for (bool more = iterator.FirstLevel(); more; more = iterator.NextLevel()) {
        AS_DopeSheetLevelObj* level = iterator.GetCurrentLevelPtr();
        const int row = level ? FindInternalLayerIndexFromLevelId(level->GetLevelId()) : -1;
        if (dynamic_cast<const TL_SoundLayer*>(GetInternalLayer(row)))
            return true;
    }
    return false;
}

// A plain cut takes the clipboard's default options. A special cut opens the dialog on the options
// of the last accepted special cut and stops without touching anything unless the dialog returns
// 1.
void TL_PallixLayerList::CutCells(bool special)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    AS_CellIterator selected;
    if (!scene || !GetSelectedIterator(selected))
        return;
    DD_DropMode options = DD_DropMode::GetClipBoardDefault();
    if (special) {
        TL_PasteSpecialDlg dialog(TL_PasteSpecialDlg::eCutSpecial, nullptr);
        dialog.SetDropMode(m_cutMode);
        if (dialog.Exec() != 1)
            return;
        options = dialog.GetDropMode();
        // Stored before the remove mode is forced below, so the dialog next opens with what the
        // user chose, not with the forced value.
        m_cutMode = options;
    }
    // A cut clears its cells and keeps their frames.
    options.m_removeMode = DD_DropMode::kClear;
    DC_CutCommand command(m_project, true, selected, options, scene->GetDopeSheetId());
    DC_ExecuteAndAddUndo(command, *m_project->GetUndoRedoManager(),
                         TL_ClipLabel("IDS_EDIT_CUT", "DS_Strings"));
    // The setting is tested first, which spares the walk over the levels when no waveforms are
    // drawn.
    if (MustDrawSoundWaveforms() && IteratorShowsSoundRow(selected)) {
        RecomputeWaveforms();
        NotifyListeners(0);
    }
}

void TL_PallixLayerList::CopyCells()
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    AS_CellIterator selected;
    if (!scene || !GetSelectedIterator(selected))
        return;
    // A copy changes nothing: it is run as it is, never filed.
    DC_CopyCommand command(m_project, true, selected, DD_DropMode::GetSPDefault(), scene->GetDopeSheetId());
    // Execute hands back an object that the caller must dispose of. No undo entry is made of it,
    // so it is deleted at once; a null result is harmless to delete.
    delete command.Execute();
    if (MustDrawSoundWaveforms() && IteratorShowsSoundRow(selected)) {
        RecomputeWaveforms();
        NotifyListeners(0);
    }
}

// Pastes at the current frame into the selected rows. False means there was no scene or iterator,
// the dialog was not accepted, no row was selected, or the clipboard paste itself failed.
bool TL_PallixLayerList::PasteCells(bool special, bool askOptions)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!scene || !m_iterator)
        return false;
    DD_DropMode options;
    if (special) {
        // The dialog opens when asked for, or until options have been accepted once. For example,
        // a first special paste with askOptions false still opens it; the next such paste reuses
        // m_pasteMode silently.
        if (askOptions || !m_pasteModeChosen) {
            TL_PasteSpecialDlg dialog(TL_PasteSpecialDlg::ePasteSpecial, nullptr);
            dialog.SetDropMode(m_pasteMode);
            if (dialog.Exec() != 1)
                return false;
            m_pasteMode = dialog.GetDropMode();
            m_pasteModeChosen = true;
        }
        options = m_pasteMode;
    }
    // A paste overwrites the cells it lands on.
    options.m_pasteMode = DD_DropMode::kOverwrite;

    // GetSelection speaks in visible rows, while m_selection holds internal ones, so the saved
    // value must go back through SetSelection and not be assigned to m_selection.
    const TL_Selection saved = GetSelection();
    bool pasted = false;
    AS_COVisIdxCol range;
    if (GetSelectedLayerRange(range, true, true, false, false) && !range.empty()) {
        // The iterator's own selection is kept aside too, and is put back whether or not the paste
        // succeeds.
        AS_CellIterator before(*m_iterator);
        pasted = DC_ClipBoardInfo::PasteFromClipboard(m_project, m_iterator->GetDopeSheet(),
                                                      m_iterator->GetSPCompositionOrder(), range,
                                                      m_iterator->GetCurrentFrame(), options, special);
        if (pasted) {
            // The pasted rows are announced whole; the selection before the
            // paste comes back below.
            TL_Selection rows;
            for (const AS_COVisIdx& element : range) {
                AS_CompositionOrder* order = m_iterator->GetSPCompositionOrder();
                // Without an order the node is -1. Such nodes, and those beyond the row count, are
                // left out of the announced selection.
                const int node = order ? order->GetIdxFromVisIdx(element) : -1;
                if (node >= 0 && node < GetNumberOfInternalLayers())
                    rows.AddLayer(node);
            }
            // The pasted rows have to be in m_selection before the listeners are told and the
            // waveforms are recomputed, because the saved selection replaces them right after.
            m_selection = rows;
            NotifySelectionListeners();
            MarkForUpdate(true);
            RecomputeWaveformsForSoundSelection();
            NotifyListeners(0);
        }
        m_iterator->CopySelection(before);
    }
    SetSelection(saved);
    MarkForUpdate(true);
    return pasted;
}

// Reads the row's shown state and never sets it, so SetVisibility must come first or the scene
// gets the old state. With a complex command given, the change is only added to it; otherwise it
// runs at once with its own undo entry.
void TL_PallixLayerList::UpdateInternalLayerShowState(int i, UT_ComplexCommand* into, bool withHiddenChildren)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    AS_CompositionOrder* order = GlobalOrder();
    const TL_Layer* row = GetInternalLayer(i);
    if (!scene || !order || !row || !m_iterator)
        return;
    const bool shown = row->IsShown();
    std::vector<int> nodes{i};
    if (withHiddenChildren && order->IsCollapsed(i)) {
        for (int k = 0;; ++k) {
            // Only kNoChild ends the list; another negative index is just skipped. If child 0 is
            // node 4, child 1 is skipped and child 2 is node 6, the command covers the row, 4 and
            // 6. Grandchildren are not visited.
            const int child = order->GetChildIndex(i, k, false);
            if (child == AS_CompositionOrder::kNoChild)
                break;
            if (child < 0)
                continue;
            // Showing a collapsed parent leaves its pegs as they were.
            if (shown && dynamic_cast<const TL_PegLayer*>(GetInternalLayer(child)))
                continue;
            nodes.push_back(child);
        }
    }
    auto command = std::make_unique<DC_SetSceneVisibleCommand>(m_project, true, *m_iterator, nodes, shown,
                                                               scene->GetDopeSheetId());
    // release() gives the command to the complex command. Without it the unique_ptr would destroy
    // it on return and leave a dangling pointer in the step.
    if (into) {
        into->AddCommand(command.release());
        return;
    }
    DC_ExecuteAndAddUndo(*command, *m_project->GetUndoRedoManager(),
                         TL_ClipLabel(shown ? "IDS_TL_SHOW" : "IDS_TL_HIDE", "TL_Strings"));
}

// Takes a visible row whose shown state has already been changed, and carries a collapsed row's
// children along.
void TL_PallixLayerList::UpdateLayerShowState(int row)
{
    UpdateInternalLayerShowState(InternalIndex(row), nullptr, true);
}

// One decision is made for the whole selection: if any element other than a peg is hidden,
// everything but pegs is shown; otherwise everything is hidden, pegs included. With one drawing
// hidden, one shown and a peg selected, both drawings end up shown and the peg is left alone.
void TL_PallixLayerList::ShowHide()
{
    AS_CompositionOrder* order = GlobalOrder();
    AS_COVisIdxCol range;
    if (!order || !GetSelectedLayerRange(range, true, false, false, false) || range.empty())
        return;
    bool show = false;
    for (const AS_COVisIdx& element : range) {
        AS_DopeSheetLevelObj* level =
            order->GetLevelPtr(static_cast<unsigned>(order->GetIdxFromVisIdx(element)));
        // A node without a level counts as something other than a peg, so it can ask for showing
        // too.
        if (!order->IsVisibleSceneVisible(element) && (!level || level->GetLevelType() != AS_PEG_LEVEL))
            show = true;
    }
    for (const AS_COVisIdx& element : range) {
        const int node = order->GetIdxFromVisIdx(element);
        TL_Layer* row = GetInternalLayer(node);
        if (!row || (show && dynamic_cast<const TL_PegLayer*>(row)))
            continue;
        row->SetVisibility(show);
        UpdateInternalLayerShowState(node, nullptr, false);
    }
}

void TL_PallixLayerList::ShowAll(bool show)
{
    if (!m_project)
        return;
    // All rows go into one complex command, so a single undo reverts them together. Hidden
    // children need no special care, since the loop visits every internal row itself.
    auto step = std::make_unique<UT_ComplexCommand>();
    for (int i = 0; i < GetNumberOfInternalLayers(); ++i) {
        TL_Layer* row = GetInternalLayer(i);
        if (show && dynamic_cast<const TL_PegLayer*>(row))
            continue;
        row->SetVisibility(show);
        UpdateInternalLayerShowState(i, step.get(), false);
    }
    DC_ExecuteAndAddUndo(*step, *m_project->GetUndoRedoManager(),
                         TL_ClipLabel(show ? "IDS_TL_SHOW_ALL" : "IDS_TL_HIDE_ALL", "TL_Strings"));
}

void TL_PallixLayerList::ShowAllOtherElements(bool show)
{
    AS_CompositionOrder* order = GlobalOrder();
    if (!m_project || !order)
        return;
    AS_COVisIdxCol range;
    GetSelectedLayerRange(range, true, false, false, false);
    auto step = std::make_unique<UT_ComplexCommand>();
    for (int i = 0; i < GetNumberOfInternalLayers(); ++i) {
        // The loop runs over internal rows but the range holds visible indices, so each row is
        // converted before it is compared.
        if (TL_ClipRangeHolds(range, order->GetVisIdxFromIdx(AS_COVisIdx::eTimeline, i)))
            continue;
        GetInternalLayer(i)->SetVisibility(show);
        UpdateInternalLayerShowState(i, step.get(), false);
    }
    DC_ExecuteAndAddUndo(
        *step, *m_project->GetUndoRedoManager(),
        TL_ClipLabel(show ? "IDS_TL_SHOW_ALL_OTHERS" : "IDS_TL_HIDE_ALL_OTHERS", "TL_Strings"));
}

void TL_PallixLayerList::LockOthers()
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    AS_CompositionOrder* order = GlobalOrder();
    if (!scene || !order || !m_iterator)
        return;
    AS_COVisIdxCol range;
    GetSelectedLayerRange(range, true, false, false, false);
    std::vector<int> selected;
    for (const AS_COVisIdx& element : range)
        selected.push_back(order->GetIdxFromVisIdx(element));
    // Selected nodes are left out of the map and not entered as false, so the command is given no
    // lock value for them. Only rows visible in the timeline are entered.
    std::map<int, bool> locks;
    for (int v = 0; v < order->GetVisibleSize(AS_COVisIdx::eTimeline); ++v) {
        const int node = order->GetIdxFromVisIdx(AS_COVisIdx::eTimeline, v);
        if (std::find(selected.begin(), selected.end(), node) == selected.end())
            locks[node] = true;
    }
    DC_LockLayerCommand command(m_project, true, *m_iterator, locks, scene->GetDopeSheetId());
    DC_ExecuteAndAddUndo(command, *m_project->GetUndoRedoManager(),
                         UT_LoadString(UT_String("Lock All Others"), "Localizable"));
}
