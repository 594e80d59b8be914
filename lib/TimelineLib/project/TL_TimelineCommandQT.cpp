/*
 * Connects menu and shortcut slots to a timeline and its row list. Command slots forward one call
 * and do nothing without a timeline; their OnUpdate partners set the enabled state, check mark or
 * text of the menu item from matching tests. Most state is read from the row list, but the parent,
 * child and sibling items are judged from the program's current level in the composition order.
 * Zoom, frame and playback range commands go to the tracks panes instead. Nothing is cached here,
 * so each update slot reflects the state at the moment it runs.
 */
#include "TL_TimelineCommandQT.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "GUT_CmdUI.h"
#include "TL_EffectLayer.h"
#include "TL_LayersView.h"
#include "TL_PallixLayerList.h"
#include "TL_PallixTimeline.h"
#include "TL_TracksView.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

namespace {

// "Show X" / "Hide X", "Turn On X" / "Turn Off X": the format chosen by the
// state, its argument the item's own name.
UT_String ToggleText(const char* format, const char* what)
{
    // Both identifiers are looked up in the same table, and the item's name is then inserted into
    // the format. The shown parameters item, for example, combines IDS_COMMON_SHOWHIDE_HIDE with
    // IDS_VIEWEFFECTS_PARAMS.
    return UT_FormatMessage(UT_LoadString(UT_String(format), "Localizable"),
                            UT_LoadString(UT_String(what), "Localizable"));
}

// The text of the one string or the other, by whether the test holds.
UT_String TL_PairText(bool holds, const char* id, const char* table, const char* otherId,
                      const char* otherTable)
{
    // The two strings may live in different tables, so each identifier comes with its own; only
    // the chosen one is loaded.
    return holds ? UT_LoadString(UT_String(id), table) : UT_LoadString(UT_String(otherId), otherTable);
}

} // namespace

// Null exactly when no timeline is set, because the list is a member of the timeline. A non-null
// result therefore also allows m_timeline to be dereferenced, which several slots rely on.
TL_PallixLayerList* TL_TimelineCommandQT::Rows() const
{
    return m_timeline ? m_timeline->GetLayerList() : nullptr;
}

// Finds the current level's index in the composition order and that of its parent. On false the
// order may be null and must not be used; on true it is present, and the parent may still be
// negative for a level without one.
bool TL_TimelineCommandQT::CurrentNode(int& node, int& parent) const
{
    AS_CompositionOrder* order = AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
    // Both outputs are reset first, so a caller never reads an index left from before.
    node = parent = -1;
    if (!order || !AS_GlobalCellIteratorObservable.GetCurrentLevelPtr())
        return false;
    node = order->GetIdxFromLevelId(AS_GlobalCellIteratorObservable.GetCurrentLevelId());
    if (node < 0)
        return false;
    parent = order->GetParentIdx(node);
    return true;
}

void TL_TimelineCommandQT::OnSelectAll()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->SelectAll();
}

void TL_TimelineCommandQT::OnDeselectAll()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->DeselectAll();
}

// Counts the selected rows and needs at least one; a missing timeline disables the item.
void TL_TimelineCommandQT::OnUpdateDeselectAll(GUT_CmdUI* cmd)
{
    TL_PallixLayerList* rows = Rows();
    cmd->SetEnabled(rows && rows->GetInternalSelection().GetNumberOfLayers() > 0);
}

void TL_TimelineCommandQT::OnAddPegReparent()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->AddPegReparent();
}

void TL_TimelineCommandQT::OnDopeSheetDeleteElement()
{
    TL_PallixLayerList* rows = Rows();
    // Repeats the test of the update slot, so the command is harmless when it arrives without the
    // menu having been refreshed.
    if (rows && rows->IsSelectionCanBeDeleted())
        rows->DeleteSelection();
}

void TL_TimelineCommandQT::OnUpdateDopeSheetDeleteElement(GUT_CmdUI* cmd)
{
    TL_PallixLayerList* rows = Rows();
    cmd->SetEnabled(rows && rows->IsSelectionCanBeDeleted());
}

void TL_TimelineCommandQT::OnDetachFromParent()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->DetachSelection();
}

// Leaves the decision entirely to the row list, as most of the update slots below do; the null
// test comes first so that no list means disabled.
void TL_TimelineCommandQT::OnUpdateDetachFromParent(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && Rows()->IsDetachFromParentPossible());
}

// Serves the four stacking items. Gives the index of the neighbouring row on the same level, or -1
// when there is none, when the selection is not exactly one row, or when the row that would have
// to move is fixed.
int TL_TimelineCommandQT::OneRowSibling(bool next) const
{
    TL_PallixLayerList* rows = Rows();
    if (!rows || rows->GetInternalSelection().GetNumberOfLayers() != 1)
        return -1;
    const int row = rows->GetInternalSelection().GetFirstLayer();
    const TL_Layer* layer = rows->GetInternalLayer(row);
    if (!layer)
        return -1;
    // "Same level" refers to nesting, so the neighbour need not be the adjacent row: children
    // shown between two siblings are not candidates.
    const int sibling = next ? rows->FindInternalSameLevelNextLayerIndex(row)
                             : rows->FindInternalSameLevelPreviousLayerIndex(row);
    const TL_Layer* other = rows->GetInternalLayer(sibling);
    // Forward, the row passes a sibling that must move; backward, the row
    // itself must.
    if (!other || !(next ? layer->IsMoveable() : other->IsMoveable()))
        return -1;
    return sibling;
}

void TL_TimelineCommandQT::OnElementBringToFront()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->BringToFrontSelection();
}

// Front lies towards the previous sibling, so a row that has none before it is already in front
// and the item is disabled.
void TL_TimelineCommandQT::OnUpdateElementBringToFront(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(OneRowSibling(false) >= 0);
}

void TL_TimelineCommandQT::OnElementBringForward()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->BringForwardSelection();
}

// Shares its condition with bringing to front: if one step is possible, so is going all the way.
void TL_TimelineCommandQT::OnUpdateElementBringForward(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(OneRowSibling(false) >= 0);
}

void TL_TimelineCommandQT::OnElementSendBackward()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->SendBackwardSelection();
}

// The opposite direction: a following sibling must exist, and the selected row itself must be
// moveable.
void TL_TimelineCommandQT::OnUpdateElementSendBackward(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(OneRowSibling(true) >= 0);
}

void TL_TimelineCommandQT::OnElementSendToBack()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->SendToBackSelection();
}

void TL_TimelineCommandQT::OnUpdateElementSendToBack(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(OneRowSibling(true) >= 0);
}

void TL_TimelineCommandQT::OnAttachToNextObject()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->AttachToNextObject();
}

void TL_TimelineCommandQT::OnUpdateAttachToNextObject(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && Rows()->IsAttachToNextObjectPossible());
}

// Checks the row list's own test before acting. The layers pane is passed along as the view the
// row list works with.
void TL_TimelineCommandQT::OnChangeBarStartFrame()
{
    TL_PallixLayerList* rows = Rows();
    if (rows && rows->IsChangeBarStartFramePossible())
        rows->ChangeBarStartFrame(*m_timeline->GetLayersView());
}

void TL_TimelineCommandQT::OnUpdateChangeBarStartFrame(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && Rows()->IsChangeBarStartFramePossible());
}

void TL_TimelineCommandQT::OnChangeDuration()
{
    TL_PallixLayerList* rows = Rows();
    if (rows && rows->IsChangeDurationPossible())
        rows->ChangeDuration(*m_timeline->GetLayersView());
}

void TL_TimelineCommandQT::OnUpdateChangeDuration(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && Rows()->IsChangeDurationPossible());
}

// Follows the same pattern as the start frame and duration commands: the test, then the call with
// the layers pane.
void TL_TimelineCommandQT::OnChangeNumberOfLoops()
{
    TL_PallixLayerList* rows = Rows();
    if (rows && rows->IsChangeNumberOfLoopsPossible())
        rows->ChangeNumberOfLoops(*m_timeline->GetLayersView());
}

void TL_TimelineCommandQT::OnUpdateChangeNumberOfLoops(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && Rows()->IsChangeNumberOfLoopsPossible());
}

void TL_TimelineCommandQT::OnAddDefaultKeyframe()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->AddDefaultKeyframe();
}

void TL_TimelineCommandQT::OnUpdateAddDefaultKeyframe(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && Rows()->CanAddDefaultKeyframe());
}

// Acts only when the current level is a peg; the row list alone is not enough.
void TL_TimelineCommandQT::OnToggleConstantZ()
{
    TL_PallixLayerList* rows = Rows();
    if (rows && AS_GlobalCellIteratorObservable.GetCurrentPegLevelPtr())
        rows->OnSetConstantZ(true);
}

void TL_TimelineCommandQT::OnUpdateToggleConstantZ(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && AS_GlobalCellIteratorObservable.GetCurrentPegLevelPtr());
}

void TL_TimelineCommandQT::OnClearSelectedPegs()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->ClearSelectedPegs();
}

// Asks for GetCurrentPegLevelBasePtr, a different test from the GetCurrentPegLevelPtr used for
// constant Z, so the two items can differ in state for the same level.
void TL_TimelineCommandQT::OnUpdateClearSelectedPegs(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && AS_GlobalCellIteratorObservable.GetCurrentPegLevelBasePtr());
}

void TL_TimelineCommandQT::OnCollapseExpand()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->CollapseExpand();
}

void TL_TimelineCommandQT::OnUpdateCollapseExpand(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && Rows()->IsCollapseExpandPossible());
}

void TL_TimelineCommandQT::OnDelete()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->DeleteCells();
}

// Kept as a separate test so that it can be asked without a menu item at hand; OnUpdateDelete uses
// it too.
bool TL_TimelineCommandQT::IsDeletePossible() const
{
    return Rows() && Rows()->IsDeleteCellsPossible();
}

void TL_TimelineCommandQT::OnUpdateDelete(GUT_CmdUI* cmd)
{
    const bool possible = IsDeletePossible();
    cmd->SetEnabled(possible);
    // The wording changes with the state: a disabled item says there is nothing to delete. The two
    // texts come from different tables.
    cmd->SetText(possible ? UT_LoadString(UT_String("IDS_DELETE_CELLS"), "DS_Strings")
                          : UT_LoadString(UT_String("IDS_DT_DELETE_NOTHING"), "DT_Strings"));
}

void TL_TimelineCommandQT::OnCloneColumn()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->CloneSelection();
}

void TL_TimelineCommandQT::OnUpdateCloneColumn(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && Rows()->CanCloneSelection());
}

void TL_TimelineCommandQT::OnDuplicateColumn()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->DuplicateSelection();
}

void TL_TimelineCommandQT::OnUpdateDuplicateColumn(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && Rows()->CanDuplicateSelection());
}

void TL_TimelineCommandQT::OnAddExposure()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->AddExposure();
}

void TL_TimelineCommandQT::OnUpdateAddExposure(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && Rows()->IsAddExposurePossible());
}

void TL_TimelineCommandQT::OnRemoveExposure()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->RemoveExposure();
}

void TL_TimelineCommandQT::OnUpdateRemoveExposure(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && Rows()->IsRemoveExposurePossible());
}

// Tests before inserting, whereas its counterpart OnRemoveBlankFrame passes the request straight
// on to the row list.
void TL_TimelineCommandQT::OnInsertBlankFrame()
{
    TL_PallixLayerList* rows = Rows();
    if (rows && rows->IsInsertBlankFramePossible())
        rows->InsertBlankFrame();
}

void TL_TimelineCommandQT::OnUpdateInsertBlankFrame(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && Rows()->IsInsertBlankFramePossible());
}

void TL_TimelineCommandQT::OnRemoveBlankFrame()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->RemoveBlankFrame();
}

void TL_TimelineCommandQT::OnUpdateRemoveBlankFrame(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && Rows()->IsRemoveBlankFramePossible());
}

void TL_TimelineCommandQT::OnUpdateSelectChildren(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && Rows()->IsSelectChildrenPossible());
}

void TL_TimelineCommandQT::OnUpdateChangeElementBkColor(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && Rows()->IsChangeBackgroundPossible());
}

void TL_TimelineCommandQT::OnLock()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->Lock();
}

void TL_TimelineCommandQT::OnUnlock()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->Unlock();
}

void TL_TimelineCommandQT::OnLockAll()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->LockAll();
}

void TL_TimelineCommandQT::OnUnlockAll()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->UnlockAll();
}

void TL_TimelineCommandQT::OnSelectChildren()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->SelectChildren();
}

void TL_TimelineCommandQT::OnSelectParent()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->SelectParent();
}

// A current level is not sufficient: one at the top of the composition order has no parent, its
// index is negative, and the item is disabled.
void TL_TimelineCommandQT::OnUpdateSelectParent(GUT_CmdUI* cmd)
{
    int node = -1;
    int parent = -1;
    cmd->SetEnabled(CurrentNode(node, parent) && parent >= 0);
}

void TL_TimelineCommandQT::OnCenterSelectedLevel()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->CenterOnSelectedLevel();
}

// Needs only a current level that has a place in the composition order; the parent index is
// fetched but not used.
void TL_TimelineCommandQT::OnUpdateCenterSelectedLevel(GUT_CmdUI* cmd)
{
    int node = -1;
    int parent = -1;
    cmd->SetEnabled(CurrentNode(node, parent));
}

void TL_TimelineCommandQT::OnSelectChild()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->SelectChild();
}

void TL_TimelineCommandQT::OnUpdateSelectChild(GUT_CmdUI* cmd)
{
    int node = -1;
    int parent = -1;
    AS_CompositionOrder* order = AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
    // The order is dereferenced only after CurrentNode has succeeded, which guarantees that it is
    // not null. An index of 0 or more for child 0 means that the level has at least one child.
    cmd->SetEnabled(CurrentNode(node, parent) && order->GetChildIndex(node, 0, true) >= 0);
}

void TL_TimelineCommandQT::OnSelectNextChild()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->SelectNextChild();
}

// Looks for a following sibling in the flat composition order, where a level's descendants come
// directly after it and lie deeper.
void TL_TimelineCommandQT::OnUpdateSelectNextChild(GUT_CmdUI* cmd)
{
    int node = -1;
    int parent = -1;
    bool followed = false;
    if (CurrentNode(node, parent)) {
        AS_CompositionOrder* order = AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
        const int depth = order->GetLevelDepth(node);
        int next = node + 1;
        // Steps over the descendants. With depths 0, 1, 2, 2, 1 and the current node at index 1,
        // indices 2 and 3 are skipped and the walk stops at 4.
        while (next < order->GetSize() && order->GetLevelDepth(next) > depth)
            ++next;
        // The parent must be compared as well, since the walk also stops at a shallower level.
        // With depths 0, 1, 2, 0 and node 1 it stops at index 3, which belongs to another branch.
        // At the end of the list there is no sibling at all.
        followed = next < order->GetSize() && order->GetParentIdx(next) == parent;
    }
    cmd->SetEnabled(followed);
}

void TL_TimelineCommandQT::OnSelectPreviousChild()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->SelectPreviousChild();
}

// Scans backwards for an earlier level with the same parent. No depth test is needed, because
// descendants of other siblings have different parents and simply fail to match.
void TL_TimelineCommandQT::OnUpdateSelectPreviousChild(GUT_CmdUI* cmd)
{
    int node = -1;
    int parent = -1;
    bool first = true;
    if (CurrentNode(node, parent)) {
        AS_CompositionOrder* order = AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
        // Ends at the first match. With parents -1, 0, 1, 1, 0 and node 4, indices 3 and 2 are
        // passed and index 1 matches, so the item is enabled. Without a current level the loop
        // never runs and the item stays disabled.
        for (int before = node - 1; before >= 0 && first; --before)
            if (order->GetParentIdx(before) == parent)
                first = false;
    }
    cmd->SetEnabled(!first);
}

void TL_TimelineCommandQT::OnShowEffectParameters()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->ShowEffectParameters();
}

// Sets state, check mark and text together from the one selected effect row; when the row list's
// test fails, the item is disabled and unchecked, and its text is left as it was.
void TL_TimelineCommandQT::OnUpdateShowEffectParameters(GUT_CmdUI* cmd)
{
    TL_PallixLayerList* rows = Rows();
    if (!rows || !rows->IsShowEffectParametersPossible()) {
        cmd->SetEnabled(false);
        cmd->SetCheck(false);
        return;
    }
    // The cast is unchecked and relies on the test above having established that the first
    // selected row is an effect row. Moving it ahead of that test would read some other row type
    // as an effect.
    const auto* effect = static_cast<const TL_EffectLayer*>(
        rows->GetInternalLayer(rows->GetInternalSelection().GetFirstLayer()));
    const bool shown = effect->IncludeChildGroups();
    // An effect without parameters keeps its item visible but disabled, since there would be
    // nothing to unfold.
    cmd->SetEnabled(effect->HasParameters());
    cmd->SetCheck(shown, false);
    cmd->SetText(ToggleText(shown ? "IDS_COMMON_SHOWHIDE_HIDE" : "IDS_COMMON_SHOWHIDE_SHOW",
                            "IDS_VIEWEFFECTS_PARAMS"));
}

void TL_TimelineCommandQT::OnShowAllEffectsParameters()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->ShowAllEffectsParameters();
}

void TL_TimelineCommandQT::OnHideAllEffectsParameters()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->HideAllEffectsParameters();
}

void TL_TimelineCommandQT::OnShowSoundWaveforms()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->ShowSoundWaveform();
}

// The check mark tells the present state while the text names what a click will do: with waveforms
// drawn, the item is checked and reads "Hide". Without a timeline it counts as not shown.
void TL_TimelineCommandQT::OnUpdateShowSoundWaveforms(GUT_CmdUI* cmd)
{
    const bool shown = Rows() && Rows()->MustDrawSoundWaveforms();
    cmd->SetCheck(shown);
    cmd->SetText(ToggleText(shown ? "IDS_COMMON_SHOWHIDE_HIDE" : "IDS_COMMON_SHOWHIDE_SHOW",
                            "IDS_VIEWTIMELINE_WAVEFORMS"));
}

// Flips the flag in the timeline only; a playback already running keeps its player, and the new
// value counts when the next one is prepared.
void TL_TimelineCommandQT::OnSoundPlayback()
{
    if (m_timeline)
        m_timeline->OnSoundPlayback();
}

// As with the waveforms, the text offers the opposite of the current state: sound on gives "Turn
// Off".
void TL_TimelineCommandQT::OnUpdateSoundPlayback(GUT_CmdUI* cmd)
{
    const bool on = m_timeline && m_timeline->GetSoundPlayback();
    cmd->SetCheck(on);
    cmd->SetText(ToggleText(on ? "IDS_COMMON_TURNONOFF_OFF" : "IDS_COMMON_TURNONOFF_ON",
                            "IDS_PLAYOPTIONS_SOUNDPLAYBACK"));
}

void TL_TimelineCommandQT::OnSoundScrubbing()
{
    if (m_timeline)
        m_timeline->OnSoundScrubbing();
}

// Enabled only while playback sound is on, matching StartDragCurrentFrame, which wants both flags.
// The check mark still shows scrubbing's own flag, so the setting remains visible while the item
// is disabled.
void TL_TimelineCommandQT::OnUpdateSoundScrubbing(GUT_CmdUI* cmd)
{
    const bool on = m_timeline && m_timeline->GetSoundScrubbing();
    cmd->SetEnabled(m_timeline && m_timeline->GetSoundPlayback());
    cmd->SetCheck(on);
    cmd->SetText(ToggleText(on ? "IDS_COMMON_TURNONOFF_OFF" : "IDS_COMMON_TURNONOFF_ON",
                            "IDS_PLAYOPTIONS_SOUNDSCRUBBING"));
}

void TL_TimelineCommandQT::OnChangeElementColor()
{
    // Uses m_timeline without a test of its own, which holds because Rows() gives a list only when
    // a timeline is set.
    if (TL_PallixLayerList* rows = Rows())
        rows->ChangeSelectionBarColor(*m_timeline->GetLayersView());
}

// Exactly one selected row is required; none or several disable the item.
void TL_TimelineCommandQT::OnUpdateChangeElementColor(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(Rows() && Rows()->GetInternalSelection().GetNumberOfLayers() == 1);
}

void TL_TimelineCommandQT::OnChangeElementBkColor()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->ChangeBackgroundColor(*m_timeline->GetLayersView());
}

void TL_TimelineCommandQT::OnDefaultElementColor()
{
    if (TL_PallixLayerList* rows = Rows())
        rows->SetSelectionDefaultColors();
}

// Shares the one-row condition of changing the colour, so the two items are always enabled
// together.
void TL_TimelineCommandQT::OnUpdateDefaultElementColor(GUT_CmdUI* cmd)
{
    OnUpdateChangeElementColor(cmd);
}

// Slots that hand their command to the row list, and update slots that
// enable their item by one of its tests.
#define TL_ROWS_COMMAND(slot, call)                                                                          \
    void TL_TimelineCommandQT::slot()                                                                        \
    {                                                                                                        \
        if (TL_PallixLayerList* rows = Rows())                                                               \
            rows->call;                                                                                      \
    }
// The test is pasted after "rows->", so it may be a chain with a comparison, such as
// GetInternalSelection().GetNumberOfLayers() > 0. The outer parentheses hold it together as one
// operand, and the null test before it keeps the chain from running without rows.
#define TL_ROWS_UPDATE(slot, test)                                                                           \
    void TL_TimelineCommandQT::slot(GUT_CmdUI* cmd)                                                          \
    {                                                                                                        \
        TL_PallixLayerList* rows = Rows();                                                                   \
        cmd->SetEnabled(rows && (rows->test));                                                               \
    }

// Variants of one action differ only in their arguments: the plain cut passes false and the
// special one true, while the two special pastes differ in the second flag. Items that need more
// than a single test or a fixed state have hand-written slots instead.
TL_ROWS_COMMAND(OnCut, CutCells(false))
TL_ROWS_COMMAND(OnCutSpecial, CutCells(true))
TL_ROWS_COMMAND(OnCopy, CopyCells())
TL_ROWS_COMMAND(OnPaste, PasteCells(false, false))
TL_ROWS_COMMAND(OnPasteSpecial, PasteCells(true, true))
TL_ROWS_COMMAND(OnPasteSpecialAgain, PasteCells(true, false))
TL_ROWS_UPDATE(OnUpdatePasteSpecial, IsPasteCellsPossible())
TL_ROWS_COMMAND(OnDopeSheetAddElement, AddElement())
TL_ROWS_COMMAND(OnDopeSheetRenameElement, RenameSelection())
TL_ROWS_UPDATE(OnUpdateDopeSheetRenameElement, CanRenameSelection())
TL_ROWS_COMMAND(OnInsertLevelAnnotation, InsertSelectionAnnotation())
TL_ROWS_COMMAND(OnAddVectorElement, AddVectorElement())
TL_ROWS_COMMAND(OnAddImageElement, AddImageElement())
TL_ROWS_COMMAND(OnAddSoundElement, AddSoundElement())
TL_ROWS_COMMAND(OnAddPegElement, AddPegElement())
TL_ROWS_COMMAND(OnAddCameraElement, AddCameraElement())
TL_ROWS_COMMAND(OnAddMediaElement, AddMediaElement())
TL_ROWS_COMMAND(OnAddColorFxElement, AddColorFxElement())
TL_ROWS_COMMAND(OnAddClipFxElement, AddClipFxElement())
TL_ROWS_COMMAND(OnAddDropShadowFxElement, AddDropShadowFxElement())
TL_ROWS_COMMAND(OnFileImport, FileImport())
TL_ROWS_COMMAND(OnShowHide, ShowHide())
TL_ROWS_UPDATE(OnUpdateShowHide, IsShowHidePossible())
TL_ROWS_COMMAND(OnShowAll, ShowAll(true))
TL_ROWS_COMMAND(OnHideAll, ShowAllOtherElements(false))
TL_ROWS_UPDATE(OnUpdateHideAll, GetInternalSelection().GetNumberOfLayers() > 0)
TL_ROWS_COMMAND(OnLockOthers, LockOthers())
TL_ROWS_UPDATE(OnUpdateSetExposureTo1, IsEditExposurePossible())
TL_ROWS_UPDATE(OnUpdateSetExposureTo2, IsEditExposurePossible())
TL_ROWS_UPDATE(OnUpdateSetExposureTo3, IsEditExposurePossible())
TL_ROWS_UPDATE(OnUpdateSetExposure, IsEditExposurePossible())
TL_ROWS_COMMAND(OnExtendExposure, ExtendLevel())
TL_ROWS_COMMAND(OnInsertCells, InsertCells())
TL_ROWS_COMMAND(OnCreateCycle, CreateCycle())
TL_ROWS_UPDATE(OnUpdateCreateCycle, IsCreateCyclePossible())
TL_ROWS_COMMAND(OnCreateAdvancedCycle, CreateAdvancedCycle())
TL_ROWS_UPDATE(OnUpdateCreateAdvancedCycle, IsCreateCyclePossible())
TL_ROWS_COMMAND(OnUpdateDrawingsFromTemplate, UpdateDrawingFromTemplate())
TL_ROWS_UPDATE(OnUpdateUpdateDrawingsFromTemplate, HasAtLeastOneDrawingSelected())

TL_ROWS_COMMAND(OnAddExposureKeyframe, AddKeyframe())
TL_ROWS_COMMAND(OnRemoveExposureKeyframe, RemoveKeyframe())
TL_ROWS_COMMAND(OnDuplicateDrawing, DuplicateDrawing())
TL_ROWS_COMMAND(OnUniformLeftKeyframe, UniformKeyframe(true, false))
TL_ROWS_COMMAND(OnUniformRightKeyframe, UniformKeyframe(false, true))

#undef TL_ROWS_COMMAND
#undef TL_ROWS_UPDATE

void TL_TimelineCommandQT::OnUpdateAddExposureKeyframe(GUT_CmdUI* cmd)
{
    // Enabled even without a timeline; the command then finds no row list and does nothing.
    cmd->SetEnabled(true);
}

void TL_TimelineCommandQT::OnUpdateRemoveExposureKeyframe(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(true);
}

// Enabled when the selection covers one frame of a named range of cells, at least one of its
// levels has something on that frame, and the row list reports a selected drawing.
void TL_TimelineCommandQT::OnUpdateDuplicateDrawing(GUT_CmdUI* cmd)
{
    TL_PallixLayerList* rows = Rows();
    // A copy is walked, so stepping through the levels leaves the program's own position and
    // selection alone.
    AS_CellIterator walk(AS_GlobalCellIteratorObservable);
    const int frame = walk.GetTopFrame();
    bool drawn = false;
    // Top and bottom frame must agree, so a selection from frame 8 to 9 is refused. The walk stops
    // at the first filled level: if frame 8 is empty on the first level and drawn on the second,
    // the second decides.
    if (rows && walk.GetNamedCellLevel() && frame == walk.GetBottomFrame())
        for (bool more = walk.FirstLevel(); more && !drawn; more = walk.NextLevel())
            if (AS_DopeSheetLevelObj* level = walk.GetCurrentLevelPtr())
                drawn = !level->IsEmpty(frame, frame);
    // No null test is needed on the right, since the flag can become true only when a row list was
    // found.
    cmd->SetEnabled(drawn && rows->HasAtLeastOneDrawingSelected());
}

// Shares one row list method with the non-constant command, told apart by the flag, and both need
// a current level that passes the peg test.
void TL_TimelineCommandQT::OnSetConstantKeyframe()
{
    TL_PallixLayerList* rows = Rows();
    if (rows && AS_GlobalCellIteratorObservable.GetCurrentPegLevelBasePtr())
        rows->OnSetConstantKeyframe(true);
}

void TL_TimelineCommandQT::OnSetNonConstantKeyframe()
{
    TL_PallixLayerList* rows = Rows();
    if (rows && AS_GlobalCellIteratorObservable.GetCurrentPegLevelBasePtr())
        rows->OnSetConstantKeyframe(false);
}

// Looks only at the current level and not at the row list, so the item can be enabled without a
// timeline; the command slot tests for the list itself.
void TL_TimelineCommandQT::OnUpdateSetConstantKeyframe(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(AS_GlobalCellIteratorObservable.GetCurrentPegLevelBasePtr() != nullptr);
}

void TL_TimelineCommandQT::OnUpdateSetNonConstantKeyframe(GUT_CmdUI* cmd)
{
    OnUpdateSetConstantKeyframe(cmd);
}

// One test result drives both the state and the text, so a disabled item always carries the
// "nothing" wording. Copy and paste below work the same way.
void TL_TimelineCommandQT::OnUpdateCut(GUT_CmdUI* cmd)
{
    const bool possible = Rows() && Rows()->IsCutCellsPossible();
    cmd->SetEnabled(possible);
    cmd->SetText(TL_PairText(possible, "IDS_DS_CUT_CELLS", "DS_Strings", "IDS_DT_CUT_NOTHING", "DT_Strings"));
}

void TL_TimelineCommandQT::OnUpdateCopy(GUT_CmdUI* cmd)
{
    const bool possible = Rows() && Rows()->IsCopyCellsPossible();
    cmd->SetEnabled(possible);
    cmd->SetText(
        TL_PairText(possible, "IDS_DS_COPY_CELLS", "DS_Strings", "IDS_DT_COPY_NOTHING", "DT_Strings"));
}

void TL_TimelineCommandQT::OnUpdatePaste(GUT_CmdUI* cmd)
{
    const bool possible = Rows() && Rows()->IsPasteCellsPossible();
    cmd->SetEnabled(possible);
    cmd->SetText(
        TL_PairText(possible, "IDS_DS_PASTE_CELLS", "DS_Strings", "IDS_DT_PASTE_NOTHING", "DT_Strings"));
}

// Compares the size of the scene's composition order with the row list's limit. Reaching the limit
// disables the item: with a limit of 100, 99 levels still allow one more and 100 do not.
void TL_TimelineCommandQT::OnUpdateDopeSheetAddElement(GUT_CmdUI* cmd)
{
    CDopeSheetObj* scene = AS_GlobalCellIteratorObservable.GetDopeSheet();
    TL_PallixLayerList* rows = Rows();
    AS_CompositionOrder* order = scene ? scene->GetSPCompositionOrder() : nullptr;
    cmd->SetEnabled(rows && order && order->GetSize() < rows->GetMaxNumberOfLayers());
}

// Chooses between the insert and update wording by the first selected row alone; further selected
// rows do not affect the text.
void TL_TimelineCommandQT::OnUpdateInsertLevelAnnotation(GUT_CmdUI* cmd)
{
    TL_PallixLayerList* rows = Rows();
    if (!rows || !rows->IsInsertNotePossible()) {
        // The text is set back to "insert" here too, so that an "update" wording from an earlier
        // selection does not linger on a disabled item.
        cmd->SetText(UT_LoadString(UT_String("IDS_INSERT_ANNOT"), "DS_Strings"));
        cmd->SetEnabled(false);
        return;
    }
    TL_Selection walk = rows->GetInternalSelection();
    const TL_Layer* first = rows->GetInternalLayer(walk.GetFirstLayer());
    const bool annotated = first && !first->GetAnnotation().empty();
    cmd->SetEnabled(true);
    cmd->SetText(TL_PairText(annotated, "IDS_UPDATE_ANNOT", "DS_Strings", "IDS_INSERT_ANNOT", "DS_Strings"));
}

// Needs a project on the row list, which an unbound timeline lacks, and that project's current
// dope sheet must be a scene.
void TL_TimelineCommandQT::OnUpdateAddMediaElement(GUT_CmdUI* cmd)
{
    TL_PallixLayerList* rows = Rows();
    cmd->SetEnabled(rows && rows->GetAnimationSet() && rows->GetAnimationSet()->IsCurrDSaScene());
}

// Common end of the four exposure commands, so the test before the change is written once.
void TL_TimelineCommandQT::SetExposureTo(int frames)
{
    TL_PallixLayerList* rows = Rows();
    if (rows && rows->IsChangeBarStartFramePossible())
        rows->SetExposureTo(frames);
}

void TL_TimelineCommandQT::OnSetExposureTo1()
{
    SetExposureTo(1);
}

void TL_TimelineCommandQT::OnSetExposureTo2()
{
    SetExposureTo(2);
}

void TL_TimelineCommandQT::OnSetExposureTo3()
{
    SetExposureTo(3);
}

void TL_TimelineCommandQT::OnSetExposure()
{
    // Passes -1 where its three neighbours pass a frame count; the value goes to the row list
    // unchanged.
    SetExposureTo(-1);
}

void TL_TimelineCommandQT::OnUpdateFileImport(GUT_CmdUI* cmd)
{
    // A timeline is the only condition; no selection is needed to import.
    cmd->SetEnabled(Rows() != nullptr);
}

void TL_TimelineCommandQT::OnUpdateExtendExposure(GUT_CmdUI* cmd)
{
    // Enabled without any test, like the keyframe items; OnExtendExposure does nothing when there
    // is no row list.
    cmd->SetEnabled(true);
}

// Sets the text only while insertion is possible. A disabled item keeps the wording it had, and
// the row list is then not asked, which matters because it may be null.
void TL_TimelineCommandQT::OnUpdateInsertCells(GUT_CmdUI* cmd)
{
    TL_PallixLayerList* rows = Rows();
    const bool possible = rows && rows->IsInsertCellsPossible();
    cmd->SetEnabled(possible);
    if (possible)
        cmd->SetText(TL_PairText(rows->IsOneCellSelected(), "IDS_TL_INSERT_MANY_CELL", "TL_Strings",
                                 "IDS_TL_INSERT_ONE_CELL", "TL_Strings"));
}

void TL_TimelineCommandQT::OnZoomIn()
{
    if (!m_timeline)
        return;
    // The two panes that show frames are zoomed together, so that their frame scales change in
    // step. The layers pane has no part in it.
    m_timeline->GetTracksView()->OnZoomIn();
    m_timeline->GetExtraTracksView()->OnZoomIn();
}

void TL_TimelineCommandQT::OnZoomOut()
{
    if (!m_timeline)
        return;
    m_timeline->GetTracksView()->OnZoomOut();
    m_timeline->GetExtraTracksView()->OnZoomOut();
}

// Depends on the timeline alone: no zoom limit is tested here.
void TL_TimelineCommandQT::OnUpdateZoomIn(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(m_timeline != nullptr);
}

void TL_TimelineCommandQT::OnChangeCurrentFrame()
{
    if (m_timeline)
        m_timeline->GetTracksView()->ChangeCurrentFrame();
}

void TL_TimelineCommandQT::OnPlaybackRangeFree()
{
    if (m_timeline)
        m_timeline->GetTracksView()->PlaybackRangeFree();
}

// This item and the automatic fit below show one flag of the tracks pane from both sides: with a
// timeline exactly one of them is checked, without one neither is.
void TL_TimelineCommandQT::OnUpdatePlaybackRangeFree(GUT_CmdUI* cmd)
{
    cmd->SetCheck(m_timeline && m_timeline->GetTracksView()->IsPlaybackRangeFree(), true);
}

void TL_TimelineCommandQT::OnPlaybackRangeAutomaticFit()
{
    if (m_timeline)
        m_timeline->GetTracksView()->PlaybackRangeAutomaticFit();
}

void TL_TimelineCommandQT::OnUpdatePlaybackRangeAutomaticFit(GUT_CmdUI* cmd)
{
    cmd->SetCheck(m_timeline && !m_timeline->GetTracksView()->IsPlaybackRangeFree(), true);
}

// Tests only for the timeline; the requirement of a free range is expressed in the update slot
// below.
void TL_TimelineCommandQT::OnChangePlaybackStartFrame()
{
    if (m_timeline)
        m_timeline->GetTracksView()->ChangePlaybackStartFrame();
}

// The start can be edited only while the range is free. A range that is not free is reloaded from
// the settings by the timeline as the scene changes.
void TL_TimelineCommandQT::OnUpdateChangePlaybackStartFrame(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(m_timeline && m_timeline->GetTracksView()->IsPlaybackRangeFree());
}

// The request goes to the tracks pane, as it does for the start frame.
void TL_TimelineCommandQT::OnChangePlaybackEndFrame()
{
    if (m_timeline)
        m_timeline->GetTracksView()->ChangePlaybackEndFrame();
}
