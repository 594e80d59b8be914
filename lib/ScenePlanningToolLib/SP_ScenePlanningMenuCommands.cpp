// The menu commands of the scene views: display toggles, the current
// camera, flips, stepping through path points, clear, select all.

#include "AS_BaseLevelElement.h"
#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelBase.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "C3DFunction.h"
#include "C3DFunctionPoint.h"
#include "CAnimationSetObj.h"
#include "CCanvas.h"
#include "CDopeSheetObj.h"
#include "CFunctionBase.h"
#include "DC_Command.h"
#include "DC_UpdateElementCommand.h"
#include "DC_UpdatePegCommand.h"
#include "GUT_CmdUI.h"
#include "PR_Preferences.h"
#include "SPO_SettingsMgr.h"
#include "SP_CanvasControlPointTool.h"
#include "SP_CanvasTransformTool.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_ToolContext.h"
#include "TL_TimelineCommandQT.h"
#include "UT_ComplexCommand.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <memory>

namespace {

// Most handlers here come in pairs: one carries out a menu command, the other sets the item's
// state and text from the same conditions. They share the global cell iterator, which holds the
// current level, frame and selected path point, along with the settings and the project's current
// scene. Display toggles go through ToggleSetting and UpdateSetting. Deletion goes to the motion
// tool for a path point and to the timeline handler otherwise. A flip goes to an element command,
// to the transform tool or to a new key in the peg's scale, depending on the level, the tool and
// the selection.
AS_CellIteratorObservable& MenuGlobal()
{
    return AS_GlobalCellIteratorObservable;
}

bool MenuPointSelected()
{
    return MenuGlobal().GetSelectionType() == AS_CellIterator::kSplinePointBit;
}

// "Hide Pivot Path" and the like: the format of the flag's state with the
// item's own text.
UT_String MenuToggleText(bool on, char const* item, char const* whenOn, char const* whenOff)
{
    // The text says what the next click will do, not the present state: while the item is shown,
    // the caller's whenOn format is the one for hiding it.
    UT_String const format = UT_LoadString(UT_String(on ? whenOn : whenOff), "Localizable");
    return UT_FormatMessage(format, UT_LoadString(UT_String(item), "Localizable"));
}

} // namespace

// Display toggles ------------------------------------------------------------

void SP_ScenePlanningToolManager::ToggleSetting(bool (SPO_SettingsMgr::*get)() const,
                                                void (SPO_SettingsMgr::*set)(bool), bool redraw)
{
    if (!m_settings)
        return;
    (m_settings->*set)(!(m_settings->*get)());
    // Callers pass false for a setting that needs no redraw from here.
    if (redraw)
        InvalidateAllViews();
}

void SP_ScenePlanningToolManager::UpdateSetting(GUT_CmdUI* cmd, bool (SPO_SettingsMgr::*get)() const,
                                                char const* item, char const* whenOn,
                                                char const* whenOff) const
{
    // Without settings the flag counts as off, so the item is disabled and unchecked but still
    // gets the text of the off state.
    bool const on = m_settings && (m_settings->*get)();
    cmd->SetEnabled(m_settings != nullptr);
    cmd->SetCheck(on, false);
    // A null item leaves the text as it is; the two formats aren't used then.
    if (item)
        cmd->SetText(MenuToggleText(on, item, whenOn, whenOff));
}

void SP_ScenePlanningToolManager::OnShowAllPegs()
{
    ToggleSetting(&SPO_SettingsMgr::DisplayAllPegs, &SPO_SettingsMgr::SetDisplayAllPegs, true);
}

// Doesn't go through UpdateSetting, because the check is set with the one-argument SetCheck and
// the text isn't changed.
void SP_ScenePlanningToolManager::OnUpdateShowAllPegs(GUT_CmdUI* cmd)
{
    bool const on = m_settings && m_settings->DisplayAllPegs();
    cmd->SetEnabled(m_settings != nullptr);
    cmd->SetCheck(on);
}

void SP_ScenePlanningToolManager::OnShowPegGhosts()
{
    ToggleSetting(&SPO_SettingsMgr::DisplayPegGhosts, &SPO_SettingsMgr::SetDisplayPegGhosts, true);
}

void SP_ScenePlanningToolManager::OnUpdateShowPegGhosts(GUT_CmdUI* cmd)
{
    UpdateSetting(cmd, &SPO_SettingsMgr::DisplayPegGhosts, "IDS_VIEWPEGS_GHOSTS", "IDS_COMMON_SHOWHIDE_HIDE",
                  "IDS_COMMON_SHOWHIDE_SHOW");
}

void SP_ScenePlanningToolManager::OnShowPivotPath()
{
    ToggleSetting(&SPO_SettingsMgr::DisplayPivotPath, &SPO_SettingsMgr::SetDisplayPivotPath, true);
}

void SP_ScenePlanningToolManager::OnUpdateShowPivotPath(GUT_CmdUI* cmd)
{
    UpdateSetting(cmd, &SPO_SettingsMgr::DisplayPivotPath, "IDS_VIEWPEGS_PIVOTPATH",
                  "IDS_COMMON_SHOWHIDE_HIDE", "IDS_COMMON_SHOWHIDE_SHOW");
}

void SP_ScenePlanningToolManager::OnShowElementsArms()
{
    ToggleSetting(&SPO_SettingsMgr::ShowElementArms, &SPO_SettingsMgr::SetShowElementArms, true);
}

void SP_ScenePlanningToolManager::OnUpdateShowElementsArms(GUT_CmdUI* cmd)
{
    UpdateSetting(cmd, &SPO_SettingsMgr::ShowElementArms, "IDS_VIEWPEGS_ARMS", "IDS_COMMON_SHOWHIDE_HIDE",
                  "IDS_COMMON_SHOWHIDE_SHOW");
}

void SP_ScenePlanningToolManager::OnShowFrames()
{
    ToggleSetting(&SPO_SettingsMgr::DisplayPegTicks, &SPO_SettingsMgr::SetDisplayPegTicks, true);
}

void SP_ScenePlanningToolManager::OnUpdateShowFrames(GUT_CmdUI* cmd)
{
    UpdateSetting(cmd, &SPO_SettingsMgr::DisplayPegTicks, "IDS_VIEWPEGS_FRAMES", "IDS_COMMON_SHOWHIDE_HIDE",
                  "IDS_COMMON_SHOWHIDE_SHOW");
}

void SP_ScenePlanningToolManager::OnDisableAllEffects()
{
    ToggleSetting(&SPO_SettingsMgr::DisableAllEffects, &SPO_SettingsMgr::SetDisableAllEffects, true);
}

void SP_ScenePlanningToolManager::OnUpdateDisableAllEffects(GUT_CmdUI* cmd)
{
    UpdateSetting(cmd, &SPO_SettingsMgr::DisableAllEffects, "IDS_VIEWEFFECTS_EFFECTSENABLEDISABLE",
                  "IDS_COMMON_ENABLEDISABLE_DISABLE", "IDS_COMMON_ENABLEDISABLE_ENABLE");
}

void SP_ScenePlanningToolManager::OnPegOnlyMode()
{
    // This toggle passes false, so the views aren't invalidated here.
    ToggleSetting(&SPO_SettingsMgr::IsPegOnlyMode, &SPO_SettingsMgr::SetPegOnlyMode, false);
}

void SP_ScenePlanningToolManager::OnUpdatePegOnlyMode(GUT_CmdUI* cmd)
{
    UpdateSetting(cmd, &SPO_SettingsMgr::IsPegOnlyMode, "IDS_TOOLSPEG_PEGONLYMODE",
                  "IDS_COMMON_TURNONOFF_OFF", "IDS_COMMON_TURNONOFF_ON");
}

// The menu items show only the show/hide text, without a check mark.
void SP_ScenePlanningToolManager::OnShowPegGhostsMenu()
{
    OnShowPegGhosts();
}

void SP_ScenePlanningToolManager::OnUpdateShowPegGhostsMenu(GUT_CmdUI* cmd)
{
    OnUpdateShowPegGhosts(cmd);
    // Has to follow the shared handler, which sets the check from the flag. Cleared before it, the
    // check mark would come back.
    cmd->SetCheck(false, false);
}

void SP_ScenePlanningToolManager::OnShowPivotPathMenu()
{
    OnShowPivotPath();
}

void SP_ScenePlanningToolManager::OnUpdateShowPivotPathMenu(GUT_CmdUI* cmd)
{
    OnUpdateShowPivotPath(cmd);
    // Cleared last for the same reason as in the peg ghosts item.
    cmd->SetCheck(false, false);
}

void SP_ScenePlanningToolManager::OnShowElementsArmsMenu()
{
    OnShowElementsArms();
}

void SP_ScenePlanningToolManager::OnUpdateShowElementsArmsMenu(GUT_CmdUI* cmd)
{
    OnUpdateShowElementsArms(cmd);
    cmd->SetCheck(false, false);
}

// The current camera -----------------------------------------------------------

void SP_ScenePlanningToolManager::OnSelectCurrentCamera()
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    // The scene's default camera is never selected by this command: it acts only when another
    // camera is current. The update handler below makes the same test.
    if (!scene || !scene->GetCurrentCamera() || scene->GetCurrentCamera() == scene->GetDefaultCamera())
        return;
    MenuGlobal().SetSelection(scene->GetCurrentCamera());
    // The notification follows the change of selection, so that whoever it reaches finds the new
    // one.
    NotifyForNewSelection();
}

void SP_ScenePlanningToolManager::OnUpdateSelectCurrentCamera(GUT_CmdUI* cmd)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    cmd->SetEnabled(scene && scene->GetCurrentCamera() &&
                    scene->GetCurrentCamera() != scene->GetDefaultCamera());
}

// Stepping through path points ---------------------------------------------------

void SP_ScenePlanningToolManager::NavigateSplinePoints(int step)
{
    AS_PegLevelBase* peg = MenuGlobal().GetCurrentPegLevelBasePtr();
    AS_DopeSheetLevelObj* level = MenuGlobal().GetCurrentLevelPtr();
    if (step == 0 || !peg || !level)
        return;
    if (MenuPointSelected()) {
        // Moves from the selected point by the step. UpdateSplinePointStep disables the command at
        // either end of the path, which is what keeps this index within it.
        MenuGlobal().SelectSplinePoint(level, MenuGlobal().GetSelectedSplinePointIndex() + step);
    } else {
        C3DFunction* path = peg->GetPegMotionPath();
        int const count = path ? static_cast<int>(path->GetPointList().size()) : 0;
        // With no point selected yet, stepping forward starts at the first point and stepping back
        // at the last: on a path of five points these are 0 and 4. An empty path selects nothing.
        if (count > 0)
            MenuGlobal().SelectSplinePoint(level, step >= 1 ? 0 : count - 1);
    }
    // The observers are told explicitly after the selection call, with a null first argument and
    // no particular value.
    AS_CellIteratorObserverData data;
    data.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    data.value = -1;
    MenuGlobal().UpdateAllObserver(nullptr, data);
}

void SP_ScenePlanningToolManager::OnNextSplinePoint()
{
    NavigateSplinePoints(1);
}

void SP_ScenePlanningToolManager::OnPreviousSplinePoint()
{
    NavigateSplinePoints(-1);
}

void SP_ScenePlanningToolManager::UpdateSplinePointStep(GUT_CmdUI* cmd, int step) const
{
    int const type = MenuGlobal().GetSelectionType();
    // With a drawing or a peg selected, either direction is offered, since NavigateSplinePoints
    // then enters the path at one of its ends.
    if (type == AS_CellIterator::kDrawingBit || type == AS_CellIterator::kPegBit) {
        cmd->SetEnabled(true);
        return;
    }
    AS_PegLevelBase* peg = MenuGlobal().GetCurrentPegLevelBasePtr();
    if (type != AS_CellIterator::kSplinePointBit || !peg || !peg->GetPegMotionPath()) {
        cmd->SetEnabled(false);
        return;
    }
    int const index = MenuGlobal().GetSelectedSplinePointIndex();
    int const last = static_cast<int>(peg->GetPegMotionPath()->GetPointList().size()) - 1;
    // Neither direction wraps round. On a path of four points, next is enabled for indices below 3
    // and previous from index 1 up.
    cmd->SetEnabled(step > 0 ? index < last : index >= 1);
}

void SP_ScenePlanningToolManager::OnUpdateNextSplinePoint(GUT_CmdUI* cmd)
{
    UpdateSplinePointStep(cmd, 1);
}

void SP_ScenePlanningToolManager::OnUpdatePreviousSplinePoint(GUT_CmdUI* cmd)
{
    UpdateSplinePointStep(cmd, -1);
}

// Clear and selection ----------------------------------------------------------

bool SP_ScenePlanningToolManager::IsDeletePossible() const
{
    AS_PegLevelBase* peg = MenuGlobal().GetCurrentPegLevelBasePtr();
    // The point is read only while the selection is a path point; otherwise it counts as none and
    // the answer is false.
    C3DFunctionPoint* point = MenuPointSelected() ? MenuGlobal().GetSelectedSplinePoint() : nullptr;
    if (!peg || !point || !peg->GetPegMotionPath())
        return false;
    // The first and last points of the path can't be deleted. With four points, numbers 1 and 2
    // qualify; a path of one or two points has none that do.
    int const last = static_cast<int>(peg->GetPegMotionPath()->GetPointList().size()) - 1;
    return point->GetPointNumber() >= 1 && point->GetPointNumber() < last;
}

// The selection decides who deletes: the motion tool a path point, the timeline handler the rest.
// The cutting flag matters only for a path point, where it is passed on to the tool.
void SP_ScenePlanningToolManager::PerformDelete(bool cutting)
{
    if (MenuPointSelected()) {
        if (auto* motion = dynamic_cast<SP_CanvasControlPointTool*>(GetTool(SP_Tool::kMotion)))
            motion->DeleteControlPoint(GetToolContext(), cutting);
        // Returns even when there is no motion tool, so that a selected point never leads to a
        // deletion in the timeline.
        return;
    }
    // Nothing is deleted while whole levels are selected, and OnUpdateClear disables the item in
    // that case.
    if (!MenuGlobal().IsWholeLevels() && m_timelineHandler)
        m_timelineHandler->OnDelete();
}

// Unlike OnClear, does nothing unless a path point is selected, so it can't delete cells by
// accident.
void SP_ScenePlanningToolManager::OnDeleteSplinePoint()
{
    if (MenuPointSelected())
        PerformDelete(false);
}

void SP_ScenePlanningToolManager::OnClear()
{
    PerformDelete(false);
}

void SP_ScenePlanningToolManager::OnUpdateClear(GUT_CmdUI* cmd)
{
    bool possible = false;
    // Follows the branches of PerformDelete: the point first, then the timeline unless whole
    // levels are selected. Keep them alike, or the item will be enabled for a deletion that does
    // nothing.
    if (MenuPointSelected())
        possible = IsDeletePossible();
    else if (!MenuGlobal().IsWholeLevels())
        possible = m_timelineHandler && m_timelineHandler->IsDeletePossible();
    cmd->SetEnabled(possible);
    cmd->SetText(UT_LoadString(UT_String(possible ? "IDS_SPT_DELETE_POINT" : "IDS_SPT_DELETE_NOTHING"),
                               "SPT_Strings"));
}

void SP_ScenePlanningToolManager::selectAll()
{
    if (m_timelineHandler)
        m_timelineHandler->OnSelectAll();
}

void SP_ScenePlanningToolManager::updateSelectAll(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(true);
}

void SP_ScenePlanningToolManager::deselect()
{
    if (m_timelineHandler)
        m_timelineHandler->OnDeselectAll();
}

void SP_ScenePlanningToolManager::updateDeselect(GUT_CmdUI* cmd)
{
    // Without a timeline handler the item is left in whatever state it had.
    if (m_timelineHandler)
        m_timelineHandler->OnUpdateDeselectAll(cmd);
}

// Flips ------------------------------------------------------------------------

void SP_ScenePlanningToolManager::Flip(bool horizontal)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    AS_DopeSheetLevelObj* level = MenuGlobal().GetCurrentLevelPtr();
    UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr;
    // Each way of flipping needs the current level, and the command paths below also use the scene
    // and the undo manager without testing them again.
    if (!scene || !level || !undo)
        return;
    // An element is flipped through its own command, whichever tool is selected. Only levels that
    // aren't elements go on to the tool and peg cases below.
    if (dynamic_cast<AS_BaseLevelElement*>(level)) {
        DC_UpdateElementCommand command(m_project, level->GetLevelId(),
                                        horizontal ? DC_UpdateElementCommand::eElementFlipHorizontal
                                                   : DC_UpdateElementCommand::eElementFlipVertical,
                                        DC_UpdateElementCommand::stElementData_t(), scene->GetDopeSheetId());
        DC_ExecuteAndAddUndo(command, *undo, command.GetLabel());
        return;
    }
    bool pegsOnly = true;
    // The selection is examined only for a vertical flip; for a horizontal one pegsOnly stays
    // true.
    if (!horizontal) {
        // Steps through the selected levels with a separate iterator, so that the global one isn't
        // moved from the current level.
        AS_CellIterator walk(MenuGlobal());
        AS_SPCompositionOrder* order = MenuGlobal().GetSPCompositionOrder();
        for (bool more = walk.FirstLevel(); more; more = walk.NextLevel()) {
            AS_DopeSheetLevelObj* selected = walk.GetCurrentLevelPtr();
            bool const peg = dynamic_cast<AS_PegLevelObj*>(selected) != nullptr;
            // A level directly under a peg counts as well as a peg itself. One level that is
            // neither is enough to settle the question, so the walk stops there.
            bool const underPeg =
                order && selected && dynamic_cast<AS_PegLevelObj*>(order->GetParent(selected));
            if (!peg && !underPeg) {
                pegsOnly = false;
                break;
            }
        }
    }
    // With a transform tool selected, the tool flips the whole selection. When the selection isn't
    // made of pegs, control goes on and only the current peg is flipped.
    if ((m_selectedId == SP_Tool::kTransform || m_selectedId == SP_Tool::kStaticTransform) && pegsOnly) {
        if (auto* transform = dynamic_cast<SP_CanvasTransformTool*>(m_currentTool))
            transform->FlipSelection(GetToolContext(), horizontal, !horizontal);
        // Returns whether or not the cast succeeded, so the single-peg flip below never runs in
        // addition to the tool's.
        return;
    }
    auto* peg = dynamic_cast<AS_PegLevelObj*>(level);
    if (!peg)
        return;
    int const frame = MenuGlobal().GetCurrentFrame();
    // Keys are placed by frames from the start of the peg, while the value getters take the scene
    // frame. With the peg starting at 11 and frame 15 current, r is 4.
    int const r = frame - peg->GetStartFrame();
    // Takes the scale in effect at the current frame, interpolated or not, as the value to negate:
    // 0.5 becomes -0.5, and a second flip brings it back.
    double const v = horizontal ? peg->GetPegScaleEWValueAt(frame) : peg->GetPegScaleNSValueAt(frame);
    CFunctionBase* scale = horizontal ? peg->GetPegScaleEW() : peg->GetPegScaleNS();
    if (!scale)
        return;
    // The key is edited on a duplicate, so the peg's function is still unchanged when the command
    // is made.
    CFunctionBase* copy = scale->Duplicate(true);
    if (!copy)
        return;
    PR_Preferences const& prefs = PR_Preferences::GetInstance();
    // An existing key keeps its frame and only changes its value, because moved equals r. Adding a
    // point instead would put a second key on the same frame.
    if (copy->IsKeyPoint(r)) {
        double value = -v;
        double moved = r;
        copy->MovePoint(copy->GetKeyPointNumber(r), value, moved);
    } else {
        // With no key at this frame, one is added with the spline and constant-key preferences of
        // the user.
        copy->AddPoint(prefs.m_useLinearSpline, prefs.m_createConstantKeyFrame, r, -v, true);
    }
    DC_UpdatePegCommand::stPegData_t data;
    data.function = copy;
    data.flag1 = false;
    // True when the flip falls on the peg's last frame: with a duration of 20 that is r = 19.
    data.editAtLastFrame = r == peg->GetPegDuration() - 1;
    DC_UpdatePegCommand command(m_project, peg->GetLevelId(),
                                horizontal ? DC_UpdatePegCommand::ePegScaleEW
                                           : DC_UpdatePegCommand::ePegScaleNS,
                                data, scene->GetDopeSheetId());
    auto complex = std::make_unique<UT_ComplexCommand>();
    // Execute makes the change and returns its reverse. That reverse and the one from the
    // start-and-duration adjustment go into one complex command, so that a single undo takes back
    // both.
    if (UT_Command* reverse = command.Execute())
        complex->AddCommand(reverse);
    if (UT_Command* fix = DC_UpdatePegCommand::fixPegStartNDuration(peg, r, m_project))
        complex->AddCommand(fix);
    // With nothing to reverse, no undo step is recorded and the complex command is freed by its
    // unique_ptr.
    if (complex->IsEmpty())
        return;
    // release() gives up ownership at the moment the undo manager is handed the command, so it
    // isn't freed here as well.
    undo->AddUndo(complex.release(),
                  UT_LoadString(UT_String(horizontal ? "IDS_SC_FLIP_HORIZONTAL" : "IDS_SC_FLIP_VERTICAL"),
                                "SceneCmd_Strings"));
}

void SP_ScenePlanningToolManager::OnElementFlipHorizontal()
{
    Flip(true);
}

void SP_ScenePlanningToolManager::OnElementFlipVertical()
{
    Flip(false);
}

void SP_ScenePlanningToolManager::OnUpdateElementFlipHorizontal(GUT_CmdUI* cmd)
{
    // The conditions don't depend on the direction, so both items share one test.
    OnUpdateElementFlipVertical(cmd);
}

void SP_ScenePlanningToolManager::OnUpdateElementFlipVertical(GUT_CmdUI* cmd)
{
    AS_DopeSheetLevelObj* level = MenuGlobal().GetCurrentLevelPtr();
    // The order of the tests matches Flip: an element is handled before the tool is considered.
    if (dynamic_cast<AS_BaseLevelElement*>(level)) {
        cmd->SetEnabled(true);
        return;
    }
    // Also covers having no current level, since a dynamic_cast of null gives null.
    if (!dynamic_cast<AS_PegLevelObj*>(level)) {
        cmd->SetEnabled(false);
        return;
    }
    // For a peg under a transform tool, the flip is done by the tool through its context, so the
    // item is enabled only when that context has a canvas to work with.
    if (m_selectedId == SP_Tool::kTransform || m_selectedId == SP_Tool::kStaticTransform) {
        CCanvas* canvas = GetToolContext().GetCanvas();
        cmd->SetEnabled(canvas && canvas->GetCanvas());
        return;
    }
    cmd->SetEnabled(true);
}
