/*
 * Turns the current level and the selection of the global cell iterator into a sorted list of
 * layers without duplicates, and copies, cuts or pastes with that list at the current frame.
 * GetLayers builds the list and calls GetSubLayers to bring in the drawing elements directly under
 * a level. Copy stores the result on the clipboard, Cut runs an undoable command, and Paste picks
 * its options, pastes, then puts the selection back and tells the observers. The options chosen
 * for a special paste stay in the object and serve later ones.
 */
#include "SP_CopyPaste.h"

#include "AS_BaseLevelElement.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DrawingLevelObj.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DB_MemFile.h"
#include "DC_ClipBoardInfo.h"
#include "DC_CutCommand.h"
#include "DD_DragMode.h"
#include "DD_DragUtil.h"
#include "TL_PasteSpecialDlg.h"
#include "UT_LoadString.h"
#include "UT_String.h"
#include "UT_UndoRedoManager.h"

#include <algorithm>

namespace {

void AddLayerOnce(AS_COVisIdxCol& layers, AS_COVisIdx index)
{
    // A level can be reached twice, as a selected level and as the child of a selected peg; this
    // keeps it in the list once.
    if (std::find(layers.begin(), layers.end(), index) == layers.end())
        layers.push_back(index);
}

bool LayerBefore(AS_COVisIdx const& a, AS_COVisIdx const& b)
{
    return a.group != b.group ? a.group < b.group : a.index < b.index;
}

} // namespace

SP_CopyPaste::SP_CopyPaste() : m_specialOptions(DD_DropMode::GetSPDefault())
{
    m_specialOptions.m_copy = false;
}

bool SP_CopyPaste::CanCopy() const
{
    AS_DopeSheetLevelObj* level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    // With no current level the pointer is null, all three casts give null and the answer is
    // false.
    return dynamic_cast<AS_DrawingLevelObj*>(level) || dynamic_cast<AS_PegLevelObj*>(level) ||
           dynamic_cast<AS_MediaLinkLevelObj*>(level);
}

bool SP_CopyPaste::CanPaste() const
{
    return DC_ClipBoardInfo::IsClipboardDataAvailable();
}

// Relies on descendants following their ancestor without a gap in the visible order. With a peg at
// 2, its element at 3, an inner peg at 4 holding an element at 5, and an unrelated level at 6, it
// adds 2 and 3, passes over 4 and 5, and stops at 6. The index itself goes in even when there is
// no order or no level.
void SP_CopyPaste::GetSubLayers(AS_CompositionOrder const* order, AS_COVisIdx index, AS_COVisIdxCol& layers)
{
    AddLayerOnce(layers, index);
    if (!order)
        return;
    AS_DopeSheetLevelObj* start = order->GetLevelVisiblePtr(index);
    if (!start)
        return;
    int const size = order->GetVisibleSize(index.group);
    for (int i = index.index + 1; i < size; ++i) {
        AS_COVisIdx const next(index.group, i);
        if (!order->IsAncestorOfVisible(index, next))
            break;
        AS_DopeSheetLevelObj* level = order->GetLevelVisiblePtr(next);
        // Descendants further down are skipped without ending the walk, because another direct
        // child may follow them.
        if (level && order->GetParent(level) == start && dynamic_cast<AS_BaseLevelElement*>(level))
            AddLayerOnce(layers, next);
    }
}

// Adds to what the list already holds. True means there was a current level, not that the list has
// entries: a level with a negative visible index contributes nothing.
bool SP_CopyPaste::GetLayers(AS_COVisIdxCol& layers) const
{
    AS_CellIterator const& global = AS_GlobalCellIteratorObservable;
    CDopeSheetObj* scene = global.GetDopeSheet();
    AS_DopeSheetLevelObj* current = global.GetCurrentLevelPtr();
    if (!scene || !current || !scene->GetSPCompositionOrder())
        return false;
    AS_CompositionOrder const* order = scene->GetSPCompositionOrder();
    AS_COVisIdx const first = order->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, current->GetLevelId());
    if (first.index >= 0)
        GetSubLayers(order, first, layers);
    AS_COVisIdx::eVisGroup const group = layers.empty() ? AS_COVisIdx::eTimeline : layers.front().group;
    // A copy, so that stepping through the selected levels does not move the global iterator.
    AS_CellIterator walk(global);
    int const count = walk.GetAbsoluteSelection().GetNumberOfLevels();
    if (count > 0 && walk.FirstLevel()) {
        for (int i = 0; i < count; ++i) {
            if (AS_DopeSheetLevelObj* level = walk.GetCurrentLevelPtr()) {
                AS_COVisIdx const index = order->GetVisIdxFromLevelId(group, level->GetLevelId());
                if (index.index >= 0)
                    GetSubLayers(order, index, layers);
            }
            if (!walk.NextLevel())
                break;
        }
    }
    // The current level went in first whatever its place. With level 5 current and 2 and 3 also
    // selected the list is 5, 2, 3 until this sort makes it 2, 3, 5.
    std::sort(layers.begin(), layers.end(), LayerBefore);
    return true;
}

void SP_CopyPaste::Copy()
{
    CDopeSheetObj* scene = AS_GlobalCellIteratorObservable.GetDopeSheet();
    if (!scene || !scene->GetSPCompositionOrder())
        return;
    AS_COVisIdxCol layers;
    GetLayers(layers);
    int const frame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    DD_DropMode const options = DD_DropMode::GetClipBoardDefault();
    std::unique_ptr<DB_MemFile> payload = DD_DragUtil::StoreSelection(
        *scene, *scene->GetSPCompositionOrder(), layers, frame, frame, DD_DragMode(), options);
    // A null payload leaves the clipboard with its former content.
    if (payload)
        DC_ClipBoardInfo::SetClipboardData(*payload);
}

void SP_CopyPaste::Cut()
{
    CDopeSheetObj* scene = AS_GlobalCellIteratorObservable.GetDopeSheet();
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    AS_COVisIdxCol layers;
    if (!scene || !project || !GetLayers(layers) || layers.empty())
        return;
    int const frame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    // A copy is narrowed to the listed layers at the current frame, so the selection the user sees
    // is not touched here.
    AS_CellIterator cells(AS_GlobalCellIteratorObservable);
    cells.SetSelection(layers, frame, frame);
    cells.SetCurrentPos(frame, layers.front());
    DC_CutCommand cut(project, true, cells, DD_DropMode::GetClipBoardDefault(), scene->GetDopeSheetId());
    UT_String const label = UT_LoadString(UT_String("IDS_EDIT_CUT"), "DS_Strings");
    // Executing gives back the command that reverses the cut. The undo manager takes it; without a
    // manager it is deleted here, and the cut cannot be undone.
    if (UT_UndoRedoManager* undo = project->GetUndoRedoManager())
        undo->AddUndo(cut.Execute(), label);
    else
        delete cut.Execute();
}

bool SP_CopyPaste::AskPasteSpecialOptions(DD_DropMode& options)
{
    TL_PasteSpecialDlg dialog(TL_PasteSpecialDlg::ePasteSpecial, nullptr);
    dialog.SetDropMode(options);
    if (dialog.Exec() != 1)
        return false;
    options = dialog.GetDropMode();
    return true;
}

void SP_CopyPaste::Paste(bool special, bool askAgain)
{
    CDopeSheetObj* scene = AS_GlobalCellIteratorObservable.GetDopeSheet();
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!scene || !project)
        return;
    DD_DropMode options;
    if (special) {
        if (askAgain || !m_remembered) {
            // The dialog works on a copy, so refusing it leaves the remembered options as they
            // were.
            DD_DropMode asked = m_specialOptions;
            if (!AskPasteSpecialOptions(asked))
                return;
            m_specialOptions = asked;
            m_remembered = true;
        }
        options = m_specialOptions;
    }
    // Set last so that it overrides the paste mode of either source. `options` is a copy, so the
    // remembered choice keeps its own mode.
    options.m_pasteMode = DD_DropMode::kOverwrite;
    AS_COVisIdxCol layers;
    GetLayers(layers);
    AS_CellIterator before(AS_GlobalCellIteratorObservable);
    DC_ClipBoardInfo::PasteFromClipboard(project, scene, scene->GetSPCompositionOrder(), layers,
                                         AS_GlobalCellIteratorObservable.GetCurrentFrame(), options, special);
    // Puts back the selection saved before the paste, ahead of the notice, so that observers read
    // the restored one.
    AS_GlobalCellIteratorObservable.CopySelection(before);
    AS_GlobalCellIteratorObservable.UpdateAllObserver(
        nullptr, AS_CellIteratorObserverData{AS_CellIteratorObserverData::ePositionOrSelectionChanged, -1});
}
