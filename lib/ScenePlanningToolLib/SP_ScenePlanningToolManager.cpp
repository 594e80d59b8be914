/*
 * Owns the set of scene planning tools and routes mouse, key, menu and notification events to
 * whichever tool is current. The chosen tool, recorded by id, can differ from the current one:
 * while certain keys are held another tool is borrowed, and releasing them brings the chosen one
 * back through the same selection path. One shared tool context carries the project, canvas and
 * view parameters to the tools, and it must be filled before a tool is used. Selection, frame and
 * timing changes arrive through observers and refresh the tools. Camera choices run as undoable
 * commands.
 */
#include "SP_ScenePlanningToolManager.h"

#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "CAnimationSetObj.h"
#include "CCanvas.h"
#include "CDopeSheetObj.h"
#include "DC_SetCurrentCameraCommand.h"
#include "DT_CanvasView.h"
#include "GR_GraphicOpsCanvas.h"
#include "GUT_Action.h"
#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "PL_Window.h"
#include "RM_CursorManager.h"
#include "SPO_SettingsMgr.h"
#include "SP_CanvasTool.h"
#include "SP_CopyPaste.h"
#include "SP_PickableObject.h"
#include "SP_PredefinedTools.h"
#include "SP_SceneView.h"
#include "SP_ToolContext.h"
#include "UT_UndoRedoManager.h"
#include "VL_View.h"
#include "VL_ViewType.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace {

using Tool = SP_Tool;

// The order the tools are made and destroyed in.
constexpr SP_Tool::Id kToolCreationOrder[] = {
    Tool::kSelect, Tool::kTransform, Tool::kStaticTransform, Tool::kShadow, Tool::kRotate,
    Tool::kScale,  Tool::kSkew,      Tool::kMotion,          Tool::kZoom,   Tool::kGrabber};

// Accepts a null view, so callers can loop over view pointers that may not be set and test only
// the resulting canvas.
DT_CanvasView* CanvasOf(SP_SceneView* view)
{
    return view ? view->GetCanvasView() : nullptr;
}

} // namespace

// Wraps the index in both directions. With two tools, index 3 gives 1; index -1 gives -1 % 2 = -1,
// then (-1 + 2) % 2 = 1, the last tool. The group must hold at least one tool, because its size is
// the divisor.
SP_ScenePlanningToolManager::ToolEnum SP_ScenePlanningToolManager::SP_ToolGroup::GetToolAt(int index) const
{
    int const size = GetSize();
    return m_tools[static_cast<std::size_t>(((index % size) + size) % size)];
}

// Returns -1 for a tool outside the group, which CycleThroughToolGroupAndSelect uses to start from
// the first entry.
int SP_ScenePlanningToolManager::SP_ToolGroup::GetToolIndex(ToolEnum id) const
{
    auto const at = std::find(m_tools.begin(), m_tools.end(), id);
    return at == m_tools.end() ? -1 : static_cast<int>(at - m_tools.begin());
}

// The project, settings and maker may each be null. Without a maker the local predefined one makes
// the tools; either is used only during construction, so the caller need not keep its maker alive
// for the manager's sake.
SP_ScenePlanningToolManager::SP_ScenePlanningToolManager(CAnimationSetObj* project, SPO_SettingsMgr* settings,
                                                         SP_ToolMaker const* maker)
    : DT_ToolManager("ScenePlanningToolManager"), m_project(project), m_settings(settings),
      m_layerClipboard(std::make_unique<SP_CopyPaste>())
{
    SetupToolGroups();
    if (m_project && m_project->GetDopeSheetNotifProxy())
        m_project->GetDopeSheetNotifProxy()->AddObserver(this);
    AS_GlobalCellIteratorObservable.AddObserver(this);
    if (m_settings)
        m_settings->AddObserver(this);
    SP_PredefinedTools const predefined;
    InitPredefinedTools(maker ? *maker : predefined);
    GUT_ActionTargetList::GetInstance().RegisterTarget(this);
}

SP_ScenePlanningToolManager::~SP_ScenePlanningToolManager()
{
    // The command target's registration ends with the object itself, so
    // that a newer manager registered under the same name keeps its place.
    if (m_project && m_project->GetDopeSheetNotifProxy())
        m_project->GetDopeSheetNotifProxy()->RemoveObserver(this);
    if (m_settings)
        m_settings->RemoveObserver(this);
    // The observers are removed before the tools go, so no notification can reach RefreshTools
    // while tools are being destroyed.
    AS_GlobalCellIteratorObservable.RemoveObserver(this);
    // These are plain pointers into m_data.tools, so they are cleared before the tools they point
    // to are erased.
    m_currentTool = nullptr;
    m_overriddenTool = nullptr;
    // Erasing id by id fixes the destruction order whatever order the container would use. The
    // context is released last, so it still exists while each tool's destructor runs.
    for (ToolEnum id : kToolCreationOrder)
        m_data.tools.erase(id);
    m_data.context.reset();
}

void SP_ScenePlanningToolManager::SetupToolGroups()
{
    m_groups.clear();
    // OnCycleRotate takes the front group, so this one has to stay first if more are added.
    m_groups.push_back(SP_ToolGroup{Tool::kRotate, Tool::kSkew});
}

void SP_ScenePlanningToolManager::InitPredefinedTools(SP_ToolMaker const& maker)
{
    // A maker may return null for an id. That id is then left out of the map, and GetTool answers
    // null for it.
    for (ToolEnum id : kToolCreationOrder)
        if (std::unique_ptr<SP_CanvasTool> tool = maker.MakeTool(id))
            m_data.tools[id] = std::move(tool);
    m_data.context = std::make_unique<SP_ToolContext>();
    m_data.context->SetAnimationSet(m_project);
    m_data.context->SetUndoRedoManager(m_project ? m_project->GetUndoRedoManager() : nullptr);
    m_data.context->SetSettingsMgr(m_settings);
    m_data.context->SetToolManager(this);
    // Selected last, so that the first tool is entered with the tool map and the context already
    // filled.
    SelectTool(Tool::kStaticTransform);
}

SP_CanvasTool* SP_ScenePlanningToolManager::GetTool(ToolEnum id) const
{
    auto const at = m_data.tools.find(id);
    return at == m_data.tools.end() ? nullptr : at->second.get();
}

// Tells whether a tool may take over now. The answer for the select tool depends on m_selectedId,
// the chosen tool, and not on a tool borrowed by an override key.
bool SP_ScenePlanningToolManager::ToolShouldBeActive(ToolEnum id) const
{
    if (!GetTool(id))
        return false;
    // The transform tools do the select tool's work themselves.
    if (id == Tool::kSelect)
        return m_selectedId != Tool::kTransform && m_selectedId != Tool::kStaticTransform;
    return true;
}

bool SP_ScenePlanningToolManager::SceneToolShouldBeEnabled() const
{
    DT_CanvasView* focused = GetCanvasViewWithFocus();
    VL_View* view = focused ? focused->GetViewParameters() : nullptr;
    // With no focused canvas, or one without view parameters, the tools count as enabled; only a
    // focused drawing view disables them.
    return !view || view->GetViewType() != VL_ViewType::DrawingView;
}

// Makes id the chosen tool and ends any override. The id is recorded even when no tool exists for
// it; m_currentTool is then null and the event handlers have nothing to call. Choosing the tool
// that is already current skips the exit and enter calls but still clears the override state. The
// result is true in every case.
bool SP_ScenePlanningToolManager::SelectTool(ToolEnum id)
{
    // The select tool stands aside only as an override key's tool while a
    // transform tool is chosen; chosen itself, it becomes current.
    SP_CanvasTool* const tool = id == Tool::kSelect || ToolShouldBeActive(id) ? GetTool(id) : nullptr;
    bool const changed = tool != m_currentTool;
    // The old tool is reset and exited while m_currentTool still points to it, since
    // ResetCurrentTool works on that pointer.
    if (changed && m_currentTool) {
        ResetCurrentTool();
        m_currentTool->OnExitTool();
    }
    m_currentTool = tool;
    m_overriddenTool = tool;
    m_selectedId = id;
    m_overrideActive = false;
    if (changed && tool) {
        tool->SetSettingsMgr(m_settings);
        tool->OnEnterTool();
    }
    if (changed)
        InvalidateAllViews();
    return true;
}

// Brings the current tool in line with the keys held now, and returns true only when it switches.
// With scale chosen, pressing space alone makes the grabber current while m_selectedId stays
// kScale; releasing space finds no target and selects kScale again. It is called at the start of
// mouse and key handling, so those handlers must read m_currentTool afterwards.
bool SP_ScenePlanningToolManager::OverrideTool()
{
    // A tool in the middle of an interaction keeps control, so pressing or releasing a key during
    // a drag cannot swap it out.
    if (m_currentTool && m_currentTool->InInteractiveMode())
        return false;
    PL_Keyboard::Flags const keys(true);
    bool const space = PL_Keyboard::IsSpacePressed();
    bool const shift = keys.IsShiftPressed();
    bool const control = keys.IsControlPressed();
    bool const option = keys.IsAlternatePressed();
    bool const command = keys.IsCommandPressed();
    ToolEnum target = Tool::kNone;
    // The combinations exclude each other: zoom needs control with space, the grabber needs space
    // with no modifier, and select needs command without control or space. Shift or option may
    // accompany command, so command with shift still gives the select tool.
    if (control && space && !shift && !command)
        target = Tool::kZoom;
    else if (space && !control && !option && !shift && !command)
        target = Tool::kGrabber;
    else if (command && !control && !space)
        target = Tool::kSelect;
    if (target != Tool::kNone && ToolShouldBeActive(target)) {
        SP_CanvasTool* tool = GetTool(target);
        // While the keys stay down, later calls land here and leave the state alone, so
        // OnEnterOverride is not repeated for each event.
        if (tool == m_currentTool)
            return false;
        m_overrideActive = true;
        m_overriddenTool = m_currentTool;
        if (m_overriddenTool)
            m_overriddenTool->OnEnterOverride();
        m_currentTool = tool;
        tool->SetSettingsMgr(m_settings);
        InvalidateAllViews();
        return true;
    }
    // Reached when no override applies any more. OnExitOverride has to come before SelectTool,
    // which overwrites m_overriddenTool and clears the override flag.
    if (m_overrideActive) {
        if (m_overriddenTool)
            m_overriddenTool->OnExitOverride();
        SelectTool(m_selectedId);
        InvalidateAllViews();
        m_overrideActive = false;
        return true;
    }
    return false;
}

// Returns false when there is no current tool, during playback, or when no points are given.
// Otherwise it returns true, even for a move still below the drag threshold that no tool receives.
bool SP_ScenePlanningToolManager::HandleToolMessage(DrawingViewToolMessage msg, PL_Keyboard::Flags flags,
                                                    UT_Point const* points, float* pressures, int count,
                                                    PL_Window const&)
{
    OverrideTool();
    if (!m_currentTool || m_playing)
        return false;
    // Every message names its points; the tools read the first and the last.
    if (!points || count < 1)
        return false;
    // Stands in for missing pressures with full pressure for each point. The vector is declared at
    // function level because the tool reads its data through the raw pointer further down.
    std::vector<float> fullPressures;
    if (!pressures) {
        fullPressures.assign(static_cast<std::size_t>(count), 1.0f);
        pressures = fullPressures.data();
    }
    SP_ToolContext& context = *m_data.context;
    // Declared outside the if so that the attachment lasts through the tool call below, and not
    // just through the test.
    GR_GraphicOpsCanvas attached;
    if (CGraphicOps* ops = context.GetGrOps(); ops && context.GetCanvas())
        attached.Attach(*ops, context.GetCanvas()->GetCanvas());
    if (!m_dragging && msg == kMouseMove) {
        UT_Point const& last = points[count - 1];
        auto const dx = static_cast<float>(last.x - m_anchor.x);
        auto const dy = static_cast<float>(last.y - m_anchor.y);
        // The threshold is compared with a squared distance, which avoids a square root: a move of
        // 3 by 4 from the anchor counts as 25, not 5. Once passed, m_dragging stays set until the
        // next button press, so returning close to the anchor does not stop the drag.
        if (dx * dx + dy * dy > _m_movementThreshold)
            m_dragging = true;
    }
    // A tool may change the current tool (a selection that brings another).
    SP_CanvasTool* tool = m_currentTool;
    switch (msg) {
    case kLButtonDown:
        m_anchor = points[0];
        m_dragging = false;
        tool->OnLButtonDown(context, flags, points[0], pressures[0]);
        break;
    case kLButtonUp:
        tool->OnLButtonUp(context, flags, points[0]);
        // The release may have ended an interaction during which OverrideTool refused to switch,
        // so the held keys are checked again.
        OverrideTool();
        break;
    case kMouseMove:
        if (m_dragging)
            tool->OnMouseMove(context, flags, points, pressures, static_cast<unsigned int>(count));
        break;
    case kLButtonDblClk:
        tool->OnLButtonDblClk(context, flags, points[0]);
        break;
    case kRButtonUp:
        tool->OnRButtonUp(context, flags, points[0]);
        break;
    default:
        break;
    }
    // The grabber and zoom redraw by themselves while they drag.
    if (!(msg == kMouseMove && (m_selectedId == Tool::kGrabber || m_selectedId == Tool::kZoom)))
        InvalidateAllViews();
    return true;
}

// Keys are matched against overrides first, so the key press that starts an override is already
// offered to the borrowed tool. Views are redrawn only if the tool used the key.
bool SP_ScenePlanningToolManager::OnKeyDown(PL_Keyboard::Key key, bool repeat, UT_String const&)
{
    OverrideTool();
    if (m_currentTool && m_currentTool->OnKeyDown(*m_data.context, key, repeat)) {
        InvalidateAllViews();
        return true;
    }
    return false;
}

bool SP_ScenePlanningToolManager::OnKeyUp(PL_Keyboard::Key key)
{
    OverrideTool();
    bool used = false;
    // Key releases are passed on only while a transform tool is the chosen one; for other choices
    // the result is false, though the views are still redrawn.
    if ((m_selectedId == Tool::kTransform || m_selectedId == Tool::kStaticTransform) && m_currentTool)
        used = m_currentTool->OnKeyUp(*m_data.context, key);
    InvalidateAllViews();
    return used;
}

void SP_ScenePlanningToolManager::ResetCurrentTool()
{
    if (m_currentTool)
        m_currentTool->ResetTool(*m_data.context);
}

// Picks in the current view and lets the picked object apply its own selection to the tool. A
// miss, or having no current view, empties the selection. The notification follows in both cases,
// so that it reports the finished selection.
void SP_ScenePlanningToolManager::PerformPicking(SP_ToolContext&, SP_CanvasTool* tool, UT_Point const& point,
                                                 bool extended)
{
    if (!tool)
        return;
    SP_PickableObject* picked = m_currentView ? m_currentView->PerformPicking(point, extended) : nullptr;
    if (picked)
        picked->PerformSelection(tool);
    else
        tool->SetEmptySelection();
    tool->NotifyForNewSelection();
}

void SP_ScenePlanningToolManager::SetCurrentCursor(UT_Point const& point)
{
    DT_CanvasView* canvas = CanvasOf(m_currentView);
    if (!canvas)
        return;
    PL_Window const window = canvas->GetWindow();
    SP_CanvasTool::Cursor cursor = SP_CanvasTool::kArrowCursor;
    if (m_currentTool && !m_playing) {
        // An interactive tool picks its cursor from the point alone; the scene is searched for an
        // object under the pointer only when no interaction is running. Without a tool, or during
        // playback, the arrow stays.
        if (m_currentTool->InInteractiveMode())
            cursor = m_currentTool->GetInteractiveCursor(*m_data.context, point);
        else
            cursor = m_currentTool->GetCursor(*m_data.context, m_currentView->PerformPicking(point, true));
    }
    RM_CursorManager::Instance()->ChangeCursor(cursor, window);
}

// Points the shared context at the new view's canvas, graphic operations and view parameters.
// Tools read these from the context, so a view without a canvas clears them instead of leaving
// pointers to the former view. The view type keeps its last value when there is no geometry to
// read it from.
void SP_ScenePlanningToolManager::SetCurrentView(SP_SceneView* view)
{
    if (view == m_currentView)
        return;
    m_currentView = view;
    SP_ToolContext& context = *m_data.context;
    if (DT_CanvasView* canvas = CanvasOf(view)) {
        context.SetCanvas(canvas->GetCanvas());
        context.SetGrOps(canvas->GetGrOps());
        VL_View* geometry = canvas->GetViewParameters();
        context.SetViewParameters(geometry);
        if (geometry) {
            m_currentViewType = geometry->GetViewType();
            context.SetViewType(m_currentViewType);
        }
    } else {
        context.SetCanvas(nullptr);
        context.SetGrOps(nullptr);
        context.SetViewParameters(nullptr);
    }
}

SP_SceneView* SP_ScenePlanningToolManager::GetViewWithFocus() const
{
    DT_CanvasView* focused = GetCanvasViewWithFocus();
    if (!focused)
        return nullptr;
    // The focused canvas is known to be non-null here, so a view that is unset or has no canvas
    // cannot match it.
    for (SP_SceneView* view : {m_cameraView, m_topView, m_sideView})
        if (CanvasOf(view) == focused)
            return view;
    return nullptr;
}

void SP_ScenePlanningToolManager::InvalidateAllViews()
{
    for (SP_SceneView* view : {m_topView, m_sideView, m_cameraView})
        if (DT_CanvasView* canvas = CanvasOf(view))
            canvas->InvalidateCanvas();
}

// Gives the camera to each view that has view parameters. A null camera is ignored, leaving the
// views on the one they had.
void SP_ScenePlanningToolManager::SetCurrentCamera(AS_CameraLevelObj* camera)
{
    if (!camera)
        return;
    for (SP_SceneView* view : {m_cameraView, m_topView, m_sideView})
        if (DT_CanvasView* canvas = CanvasOf(view))
            if (VL_View* geometry = canvas->GetViewParameters())
                geometry->SetCamera(camera);
    InvalidateAllViews();
}

void SP_ScenePlanningToolManager::NotifyForNewSelection()
{
    AS_CellIteratorObserverData data;
    data.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    data.value = -1;
    AS_GlobalCellIteratorObservable.UpdateAllObserver(this, data);
}

// During an override both tools are refreshed, the flag telling the tool whether it is the
// overridden one. The chosen tool is thus up to date when it comes back.
void SP_ScenePlanningToolManager::RefreshTools()
{
    if (m_currentTool)
        m_currentTool->Refresh(*m_data.context, false);
    if (m_overrideActive && m_overriddenTool)
        m_overriddenTool->Refresh(*m_data.context, true);
}

void SP_ScenePlanningToolManager::OnUpdateCellIterator(AS_CellIteratorObserverData const& data)
{
    if (data.kind == AS_CellIteratorObserverData::ePositionOrSelectionChanged) {
        SP_CanvasTool* const before = m_currentTool;
        // The swap waits while an override is active, because SelectTool would end the override.
        if (!m_overrideActive) {
            // An effect brings the shadow tool in place of the static
            // transform tool, and anything else takes it back.
            bool const effect =
                AS_GlobalCellIteratorObservable.GetSelectionType() == AS_CellIterator::kEffectBit;
            ToolEnum id = m_selectedId;
            if (id == Tool::kStaticTransform && effect)
                id = Tool::kShadow;
            else if (id == Tool::kShadow && !effect)
                id = Tool::kStaticTransform;
            SelectTool(id);
        }
        // SelectTool puts the chosen tool in place whatever keys are down, so the override is
        // worked out again before the tools are refreshed.
        OverrideTool();
        RefreshTools();
        if (m_currentTool != before)
            InvalidateAllViews();
        return;
    }
    // This is a range test on the enum, so it relies on the frame and playback kinds being
    // declared together, from eFrameChanged to ePlaybackStopped.
    if (data.kind >= AS_CellIteratorObserverData::eFrameChanged &&
        data.kind <= AS_CellIteratorObserverData::ePlaybackStopped)
        RefreshTools();
}

void SP_ScenePlanningToolManager::OnUpdateDopeSheetObj(AS_DopeSheetUpdateData const& data)
{
    // The notice sent before the scene changes is skipped; refreshing then would read the scene
    // that is about to be replaced.
    if (data.kind == AS_DopeSheetUpdateData::eBeforeCurrentDopeSheetChanged)
        return;
    bool const placement = data.subject == AS_DopeSheetUpdateData::eScenePlanningSubject;
    bool const timing = data.subject == AS_DopeSheetUpdateData::eTimingSubject &&
                        (data.kind == AS_DopeSheetUpdateData::eTimingChanged ||
                         data.kind == AS_DopeSheetUpdateData::eCellsRemoved);
    if (placement || timing)
        RefreshTools();
    // Tested apart from the subject, so a camera change reaches the views whether or not the tools
    // were refreshed above. The cast leaves out levels that are not cameras.
    if (data.kind == AS_DopeSheetUpdateData::eCurrentCameraChanged)
        if (auto* camera = dynamic_cast<AS_CameraLevelObj*>(data.level))
            SetCurrentCamera(camera);
}

void SP_ScenePlanningToolManager::OnUpdateSPSettings(SPO_SettingsUpdateData const&) {}

// Camera drop-down ----------------------------------------------------------

void SP_ScenePlanningToolManager::PopulateDropDownMenu(eDropDownType, QWidget* widget)
{
    // Cleared before any early return, so an id from an earlier menu cannot lead to a camera
    // pointer that may no longer be valid.
    m_cameraEntries.clear();
    auto* menu = qobject_cast<QMenu*>(widget);
    if (!menu)
        return;
    menu->clear();
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!scene)
        return;
    AS_DopeSheetLevelObj const* current = scene->GetCurrentCamera();
    auto const add = [&](int id, AS_CameraLevelObj* camera) {
        QAction* item = menu->addAction(camera->GetDecoratedLevelName().ToQString());
        item->setData(id);
        item->setCheckable(true);
        item->setChecked(camera == current);
        m_cameraEntries[id] = camera;
    };
    int id = 0;
    if (auto* camera = dynamic_cast<AS_CameraLevelObj*>(scene->GetDefaultCamera()))
        add(id, camera);
    // Id 0 is kept for the default camera even when there is none. A default and two others get 0,
    // 1 and 2; without a default the two others still get 1 and 2.
    ++id;
    AS_CellIterator levels(AS_GlobalCellIteratorObservable);
    for (bool more = levels.BeginVisibleFullIteration(true); more; more = levels.NextLevel())
        if (auto* camera = dynamic_cast<AS_CameraLevelObj*>(levels.GetCurrentLevelPtr()))
            if (camera != scene->GetDefaultCamera())
                add(id++, camera);
    menu->addSeparator();
    if (m_addCameraAction)
        m_addCameraAction->addTo(menu);
}

// Turns the menu id back into a camera through the map filled by PopulateDropDownMenu. Unknown ids
// and the camera already current do nothing, so no empty undo step is added. The views are not
// touched here; they follow when OnUpdateDopeSheetObj receives eCurrentCameraChanged.
void SP_ScenePlanningToolManager::OnDropDownMenuActivated(eDropDownType, int id)
{
    auto const entry = m_cameraEntries.find(id);
    if (id < 0 || entry == m_cameraEntries.end() || !entry->second || !m_project)
        return;
    CDopeSheetObj* scene = m_project->GetCurrentDopeSheet();
    if (!scene || scene->GetCurrentCamera() == entry->second)
        return;
    AS_DopeSheetLevelObj const* previous = scene->GetCurrentCamera();
    DC_SetCurrentCameraCommand command(m_project, scene->GetDopeSheetId(),
                                       previous ? previous->GetLevelId() : DopeSheetLevelId(),
                                       entry->second->GetLevelId());
    // Executing yields the command that undoes the change. It goes to the undo manager, or is
    // deleted here when there is none to take it.
    UT_Command* reverse = command.Execute();
    if (UT_UndoRedoManager* undo = m_project->GetUndoRedoManager())
        undo->AddUndo(reverse, command.GetLabel());
    else
        delete reverse;
}

// Tool commands --------------------------------------------------------------

void SP_ScenePlanningToolManager::ChooseTool(ToolEnum id)
{
    SetCurrentToolManager(true);
    SelectTool(id);
    OverrideTool();
    InvalidateAllViews();
}

void SP_ScenePlanningToolManager::OnSceneSelectTool()
{
    ChooseTool(Tool::kSelect);
}

void SP_ScenePlanningToolManager::OnTransformTool()
{
    ChooseTool(Tool::kTransform);
}

void SP_ScenePlanningToolManager::OnStaticTransformTool()
{
    // Applies the same rule as OnUpdateCellIterator, so the tool picked here is not swapped at the
    // next selection notice.
    bool const effect = AS_GlobalCellIteratorObservable.GetSelectionType() == AS_CellIterator::kEffectBit;
    ChooseTool(effect ? Tool::kShadow : Tool::kStaticTransform);
}

void SP_ScenePlanningToolManager::OnRotateTool()
{
    if (SceneToolShouldBeEnabled())
        ChooseTool(Tool::kRotate);
}

void SP_ScenePlanningToolManager::OnScaleTool()
{
    ChooseTool(Tool::kScale);
}

void SP_ScenePlanningToolManager::OnSkewTool()
{
    if (SceneToolShouldBeEnabled())
        ChooseTool(Tool::kSkew);
}

void SP_ScenePlanningToolManager::OnMotionTool()
{
    ChooseTool(Tool::kMotion);
}

void SP_ScenePlanningToolManager::OnSceneGrabberTool()
{
    ChooseTool(Tool::kGrabber);
}

void SP_ScenePlanningToolManager::OnSceneZoomTool()
{
    ChooseTool(Tool::kZoom);
}

// Sets a command's enabled and checked state. The other id lets one command stand for two tools:
// the static transform command also shows as checked while kShadow is chosen. Testing
// ToolShouldBeActive on the chosen id keeps the command unchecked when that id has no tool.
void SP_ScenePlanningToolManager::UpdateToolCommand(GUT_CmdUI* cmd, ToolEnum id, ToolEnum other) const
{
    bool const enabled = SceneToolShouldBeEnabled();
    cmd->SetEnabled(enabled);
    bool const chosen = m_selectedId == id || (other != Tool::kNone && m_selectedId == other);
    cmd->SetCheck(IsCurrentToolManager() && ToolShouldBeActive(m_selectedId) && enabled && chosen, true);
}

void SP_ScenePlanningToolManager::OnUpdateSceneSelectTool(GUT_CmdUI* cmd)
{
    UpdateToolCommand(cmd, Tool::kSelect, Tool::kNone);
}

void SP_ScenePlanningToolManager::OnUpdateTransformTool(GUT_CmdUI* cmd)
{
    UpdateToolCommand(cmd, Tool::kTransform, Tool::kNone);
}

void SP_ScenePlanningToolManager::OnUpdateStaticTransformTool(GUT_CmdUI* cmd)
{
    UpdateToolCommand(cmd, Tool::kStaticTransform, Tool::kShadow);
}

void SP_ScenePlanningToolManager::OnUpdateRotateTool(GUT_CmdUI* cmd)
{
    UpdateToolCommand(cmd, Tool::kRotate, Tool::kNone);
}

void SP_ScenePlanningToolManager::OnUpdateScaleTool(GUT_CmdUI* cmd)
{
    UpdateToolCommand(cmd, Tool::kScale, Tool::kNone);
}

void SP_ScenePlanningToolManager::OnUpdateSkewTool(GUT_CmdUI* cmd)
{
    UpdateToolCommand(cmd, Tool::kSkew, Tool::kNone);
}

void SP_ScenePlanningToolManager::OnUpdateMotionTool(GUT_CmdUI* cmd)
{
    UpdateToolCommand(cmd, Tool::kMotion, Tool::kNone);
}

void SP_ScenePlanningToolManager::OnUpdateSceneGrabberTool(GUT_CmdUI* cmd)
{
    // Unlike UpdateToolCommand, this leaves the enabled state alone and does not depend on the
    // focused view.
    cmd->SetCheck(IsCurrentToolManager() && m_selectedId == Tool::kGrabber, true);
}

void SP_ScenePlanningToolManager::OnUpdateSceneZoomTool(GUT_CmdUI* cmd)
{
    cmd->SetCheck(IsCurrentToolManager() && m_selectedId == Tool::kZoom, true);
}

// Selects the next usable tool of the group. With rotate and skew, rotate at 0 tries index 1,
// skew; skew at 1 tries index 2, which wraps to rotate. If another manager is current, step starts
// at 0 and the chosen tool is taken up again before any cycling. A chosen tool outside the group
// starts the search at the first entry. If no entry is usable, nothing changes.
void SP_ScenePlanningToolManager::CycleThroughToolGroupAndSelect(SP_ToolGroup const& group)
{
    int const size = group.GetSize();
    int const at = group.GetToolIndex(m_selectedId);
    int start = 0;
    int step = 0;
    if (at >= 0) {
        start = at;
        step = IsCurrentToolManager() ? 1 : 0;
    }
    for (; step < size; ++step) {
        ToolEnum const id = group.GetToolAt(start + step);
        if (ToolShouldBeActive(id)) {
            SelectTool(id);
            return;
        }
    }
}

void SP_ScenePlanningToolManager::OnCycleRotate()
{
    if (!m_groups.empty())
        CycleThroughToolGroupAndSelect(m_groups.front());
    // Must come after the cycling, which asks IsCurrentToolManager whether to step on. Set
    // earlier, the first use after another manager would skip the tool last chosen.
    SetCurrentToolManager(true);
}
