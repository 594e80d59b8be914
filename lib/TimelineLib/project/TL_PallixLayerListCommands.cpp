// Selection commands, solo mode, the scene menu and the context menus of the
// timeline's rows.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "TL_CameraLayer.h"
#include "TL_EffectLayer.h"
#include "TL_ElementLayer.h"
#include "TL_LayersView.h"
#include "TL_MediaLayer.h"
#include "TL_PallixLayerList.h"
#include "TL_PegLayer.h"
#include "TL_SoundLayer.h"
#include "TL_TracksView.h"

#include <algorithm>
#include <string_view>

namespace {

// One row, whole, as the current one.
TL_Selection TL_SingleRow(int row)
{
    // The number is used as it comes: callers of InstallSelection pass internal rows, while Step
    // passes a visible one to SetSelection.
    TL_Selection one;
    one.AddLayer(row);
    one.SetCurrentSelectedLayer(row);
    return one;
}

} // namespace

// This is the order of the application-wide iterator, which other methods here do not use: they
// read m_iterator. It can be null, so callers test it.
AS_CompositionOrder* TL_PallixLayerList::GlobalOrder() const
{
    return AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
}

// Node of the global iterator's current element, independent of m_selection. -1 stands for no
// order or no current level.
int TL_PallixLayerList::CurrentElementNode() const
{
    AS_CompositionOrder* order = GlobalOrder();
    if (!order || !AS_GlobalCellIteratorObservable.GetCurrentLevelPtr())
        return -1;
    return order->GetIdxFromLevelId(AS_GlobalCellIteratorObservable.GetCurrentLevelId());
}

// Expects internal rows. The selection is set before either group of listeners is told, so they
// read the new one.
void TL_PallixLayerList::InstallSelection(const TL_Selection& selection)
{
    SetInternalSelection(selection);
    NotifySelectionListeners();
    NotifyListeners(0);
}

void TL_PallixLayerList::SelectAll()
{
    AS_CompositionOrder* order = GlobalOrder();
    TL_Selection all;
    const int size = order ? order->GetSize() : 0;
    for (int i = 0; i < size; ++i)
        all.AddLayer(i);
    // Row 0 becomes current only if it exists. With an empty order an empty selection is
    // installed, the same as DeselectAll.
    if (size > 0)
        all.SetCurrentSelectedLayer(0);
    InstallSelection(all);
}

void TL_PallixLayerList::DeselectAll()
{
    InstallSelection(TL_Selection());
}

void TL_PallixLayerList::SelectChildren()
{
    TL_Selection extended = m_selection;
    AddChildsToSelection(extended);
    InstallSelection(extended);
}

// Scrolls so that the current element's row, or that of its nearest shown ancestor, comes to the
// top offset of both views.
void TL_PallixLayerList::CenterOnSelectedLevel()
{
    AS_CompositionOrder* order = GlobalOrder();
    int node = CurrentElementNode();
    if (!order || node < 0 || !m_layersView || !m_tracksView)
        return;
    // An element under a collapsed or hidden parent: its first shown ancestor.
    while (node >= 0 && !order->IsTimelineVisible(node))
        node = order->GetParentIdx(node);
    // Maps each internal row to its visible row, negative when it has none. The checks below also
    // cover a climb that ran off the top with node -1.
    const std::vector<int> visibleOf = VisibleRowsOfInternal();
    if (node < 0 || node >= int(visibleOf.size()) || visibleOf[std::size_t(node)] < 0)
        return;
    // Visible row 7 with rows 20 high gives 140. Both views get the same offset, or the names and
    // their tracks would no longer line up.
    const int y = visibleOf[std::size_t(node)] * TL_Layer::GetLayerHeight();
    m_layersView->SetYScrollPosition(y, true);
    m_tracksView->SetYScrollPosition(y, true);
}

void TL_PallixLayerList::SelectParent()
{
    AS_CompositionOrder* order = GlobalOrder();
    const int e = CurrentElementNode();
    if (!order || e < 0)
        return;
    const int p = order->GetParentIdx(e);
    if (p < 0)
        return;
    // Remembers which child the user came from, so SelectChild can return to it. Level ids are
    // stored because node indices shift when the order changes.
    m_rememberedChildren[int(order->GetLevelId(p))] = int(order->GetLevelId(e));
    InstallSelection(TL_SingleRow(p));
}

// Goes to the child that SelectParent last left, if it still lies below this element, and
// otherwise to the first child.
void TL_PallixLayerList::SelectChild()
{
    AS_CompositionOrder* order = GlobalOrder();
    const int e = CurrentElementNode();
    if (!order || e < 0)
        return;
    int candidate = order->GetChildIndex(e, 0, true);
    const auto remembered = m_rememberedChildren.find(int(order->GetLevelId(e)));
    if (remembered != m_rememberedChildren.end()) {
        const int child = order->GetIdxFromLevelId(DopeSheetLevelId(remembered->second));
        bool below = false;
        // Climbs from the remembered child until it meets this element or runs out of parents.
        // With child 5 under 3 and 3 under the current node 1, the climb sees 3, then 1, and
        // accepts 5. A child moved elsewhere never meets the element and is ignored.
        for (int up = child >= 0 ? order->GetParentIdx(child) : -1; up >= 0 && !below;
             up = order->GetParentIdx(up))
            below = up == e;
        if (below)
            candidate = child;
    }
    if (candidate < 0)
        return;
    InstallSelection(TL_SingleRow(candidate));
}

// Moves by step within the current element's siblings, in order, and stops at either end without
// wrapping.
void TL_PallixLayerList::SelectSibling(int step)
{
    AS_CompositionOrder* order = GlobalOrder();
    const int e = CurrentElementNode();
    if (!order || e < 0)
        return;
    const int parent = order->GetParentIdx(e);
    std::vector<int> children;
    if (parent >= 0) {
        // The first child is fetched before the loop and k is raised before each later fetch, so
        // indices 0, 1, 2 are asked in turn until a negative answer.
        for (int k = 0, child = order->GetChildIndex(parent, 0, true); child >= 0;
             child = order->GetChildIndex(parent, ++k, true))
            children.push_back(child);
    } else {
        // The top level: every node without a parent.
        for (int i = 0; i < order->GetSize(); ++i)
            if (order->GetParentIdx(i) < 0)
                children.push_back(i);
    }
    for (std::size_t k = 0; k < children.size(); ++k) {
        if (children[k] != e)
            continue;
        // Signed arithmetic matters here: position 0 with step -1 must give -1 and fail the range
        // test, where an unsigned value would wrap. With three siblings, position 2 with step 1
        // gives 3 and nothing happens.
        const long next = long(k) + step;
        if (next >= 0 && next < long(children.size()))
            InstallSelection(TL_SingleRow(children[std::size_t(next)]));
        return;
    }
}

void TL_PallixLayerList::SelectNextChild()
{
    SelectSibling(1);
}

void TL_PallixLayerList::SelectPreviousChild()
{
    SelectSibling(-1);
}

// Works in visible rows. With no selection it enters at the first or last row; with one row it
// moves to the neighbour; with several, or at an end, it returns false and changes nothing. Of 10
// rows, row 9 has no forward step.
bool TL_PallixLayerList::Step(bool forward)
{
    TL_Selection visible = GetSelection();
    const int rows = GetNumberOfLayers();
    int target = -1;
    if (visible.GetNumberOfLayers() == 0) {
        if (rows > 0)
            target = forward ? 0 : rows - 1;
    } else if (visible.GetNumberOfLayers() == 1) {
        const int r = visible.GetFirstLayer();
        if (forward && r < rows - 1)
            target = r + 1;
        else if (!forward && r >= 1)
            target = r - 1;
    }
    if (target < 0)
        return false;
    SetSelection(TL_SingleRow(target));
    NotifySelectionListeners();
    return true;
}

void TL_PallixLayerList::SetSoloMode(bool solo)
{
    // The mode is remembered even when there is no order to apply it to.
    m_solo = solo;
    AS_CompositionOrder* order = m_iterator ? m_iterator->GetSPCompositionOrder() : nullptr;
    if (!order)
        return;
    // The row list and the order may differ in length, so the smaller bound keeps the index valid
    // in both.
    const int rows = std::min(GetNumberOfInternalLayers(), order->GetSize());
    if (solo) {
        // Everything is cleared before the selected rows are set again; the other way round would
        // wipe them.
        for (int i = 0; i < rows; ++i)
            order->SetConsidered(i, false);
        TL_Selection walk = m_selection;
        for (int i = walk.GetFirstLayer(); i >= 0; i = walk.GetNextLayer())
            if (i < order->GetSize())
                order->SetConsidered(i, true);
    } else {
        for (int i = 0; i < order->GetSize(); ++i)
            order->SetConsidered(i, true);
    }
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    // Sent only after all flags are in place, so listeners never see a half-applied solo state.
    if (scene)
        m_project->GetDopeSheetNotifProxy()->NotifyCompositionOrder(
            this, AS_DopeSheetUpdateData::eCompositionOrderChanged, *scene);
}

// Hidden pegs do not count, in line with ShowAll, which leaves pegs alone when showing.
bool TL_PallixLayerList::TestHidedLayer() const
{
    for (const TL_Layer* row : m_layers)
        if (row && !row->IsShown() && !dynamic_cast<const TL_PegLayer*>(row))
            return true;
    return false;
}

int TL_PallixLayerList::GetNumberOfScenes() const
{
    return m_project ? int(m_project->GetDopeSheetOrder().size()) : 0;
}

UT_String TL_PallixLayerList::GetSceneName(int scene) const
{
    // This also covers a missing project, for which the scene count is 0.
    if (scene < 0 || scene >= GetNumberOfScenes())
        return UT_String();
    return m_project->GetDopeSheetOrder()[std::size_t(scene)]->GetName();
}

int TL_PallixLayerList::GetCurrentScene() const
{
    if (!m_project)
        return 0;
    const std::vector<CDopeSheetObj*>& scenes = m_project->GetDopeSheetOrder();
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == m_project->GetCurrentDopeSheet())
            return int(i);
    // A current scene that is not in the list gives the index past the end: with three scenes the
    // result is 3, for which GetSceneName returns an empty string. Without a project the result is
    // 0.
    return int(scenes.size());
}

void TL_PallixLayerList::SetCurrentScene(int scene)
{
    if (scene < 0 || scene >= GetNumberOfScenes())
        return;
    CDopeSheetObj* chosen = m_project->GetDopeSheetOrder()[std::size_t(scene)];
    // The project is switched before the notification, so listeners that ask for the current scene
    // get the new one.
    m_project->SetCurrentDopeSheet(chosen, CAnimationSetObj::eProjectScene);
    m_project->GetDopeSheetNotifProxy()->NotifyDopeSheet(
        nullptr, AS_DopeSheetUpdateData::eCurrentDopeSheetChanged, *chosen);
}

// Builds menus from action names, in order, with "-" as a separator. A name without a menu item is
// skipped silently, so a misspelt one simply leaves the entry out.
void TL_PallixLayerList::AddItems(TL_Menu& menu, std::initializer_list<const char*> actions)
{
    for (const char* action : actions) {
        // Comparing with a string_view compares the characters; two char pointers would compare
        // addresses.
        if (action == std::string_view("-")) {
            menu.AddItem(TL_MenuSeparator::GetGlobalInstance());
        } else if (TL_SimpleMenuItem* item = GetMenuItem(action)) {
            menu.AddItem(*item);
        }
    }
}

void TL_PallixLayerList::FillTracksViewMenu(TL_Menu& menu)
{
    AddItems(menu, {"showsoundwaveforms"});
}

void TL_PallixLayerList::FillMenuForLayerSelection(TL_Menu& menu)
{
    TL_Selection selection = m_selection;
    const int first = selection.GetFirstLayer();
    // Nothing is selected, so only the entries that need no row are offered.
    if (first < 0) {
        menu.AddItem(m_submenus[kNewElementMenu]);
        AddItems(menu, {"-"});
        menu.AddItem(m_submenus[kDisplayMenu]);
        return;
    }
    menu.AddItem(m_submenus[kArrangeMenu]);
    AddItems(menu, {"-"});
    menu.AddItem(m_submenus[kRowDisplayMenu]);
    AddItems(menu, {"-"});
    menu.AddItem(m_submenus[kLockMenu]);
    AddItems(menu, {"-", "cloneColumn", "duplicateElementSP", "dopesheetDeleteElement",
                    "dopesheetRenameElement", "-", "clearPegsSP", "-", "insertElementAnnotation"});
    // The first selected row alone decides whether the sound entries are added.
    if (dynamic_cast<const TL_SoundLayer*>(GetInternalLayer(first)))
        AddItems(menu, {"-", "editSound", "stopAllSnd"});
}

// The first selected row's type picks the entries, and the first matching branch wins. With no
// row, or a type none of the branches knows, the menu stays as it was.
void TL_PallixLayerList::FillMenuForTrackSelection(TL_Menu& menu)
{
    TL_Selection selection = m_selection;
    const TL_Layer* row = GetInternalLayer(selection.GetFirstLayer());
    if (!row)
        return;
    const auto* element = dynamic_cast<const TL_ElementLayer*>(row);
    // The element pointer is kept because elements and media rows share most entries, but only
    // elements get the import ones.
    if (element || dynamic_cast<const TL_MediaLayer*>(row)) {
        AddItems(menu, {"dopesheetAddNamedCells", "insertBlankFrame", "-"});
        menu.AddItem(m_submenus[kExposureMenu]);
        AddItems(menu, {"extendExposure", "-", "createCycle", "advancedCreateCycle", "duplicateDrawingSP"});
        if (element) {
            AddItems(menu, {"-", "importImageFromPlugin"});
            // Bitmap rows take images as they are; other elements get the menu that vectorizes
            // them.
            menu.AddItem(m_submenus[element->IsBitmapLayer() ? kImportImagesMenu : kImportAndVectorizeMenu]);
        }
        AddItems(menu, {"-", "insertKeyframe", "removeKeyframe", "clearPegsSP", "-", "pegSetConstantInterval",
                        "pegSetNonConstantInterval", "-", "editCut", "editCopy", "editPaste", "editDelete"});
    } else if (dynamic_cast<const TL_SoundLayer*>(row)) {
        AddItems(menu, {"dopesheet_ImportSound", "-", "changeStartFrame", "-", "editCut", "editCopy",
                        "editPaste", "editDelete", "-", "editSound", "stopAllSnd"});
    } else if (dynamic_cast<const TL_PegLayer*>(row)) {
        AddItems(menu, {"changeStartFrame", "changeLoops", "extendPegDuration", "-", "insertKeyframe",
                        "removeKeyframe", "clearPegsSP", "-", "pegSetConstantInterval",
                        "pegSetNonConstantInterval"});
    } else if (const auto* effect = dynamic_cast<const TL_EffectLayer*>(row)) {
        // An effect that offers no keyframe entries adds nothing at all.
        if (effect->OffersKeyframeItems())
            AddItems(menu, {"changeStartFrame", "changeDuration", "changeLoops", "-", "insertKeyframe",
                            "removeKeyframe", "-"});
    } else if (dynamic_cast<const TL_CameraLayer*>(row)) {
        AddItems(menu, {"changeStartFrame", "-"});
    }
}
