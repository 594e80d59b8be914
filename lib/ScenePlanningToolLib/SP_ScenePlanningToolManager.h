#pragma once
// The tool manager of the camera, top and side views, twin of the drawing
// tool manager: it takes every input those views do not hand to the drawing
// tools. It owns the ten scene-planning tools, keeps the tool the user chose
// (the selected id) and the tool that receives input (the current tool; the
// two differ while an override key is held), drops moves until the pointer
// has left a 3-pixel threshold after a press, sets the cursor, and follows
// the global position and selection, the project's scene notifications and
// the settings so that its tools follow every change. The scene view last
// asked for input is the current view, whose canvas, drawing context and
// geometry the tools work with.

#include "AS_CellIteratorObserverInterface.h"
#include "AS_DopeSheetObserverInterface.h"
#include "DT_ToolManager.h"
#include "GUT_DropDownButtonHandler.h"
#include "SPO_SettingsObserverInterface.h"
#include "SP_ToolEnum.h"

#include <map>
#include <memory>
#include <vector>

class AS_CameraLevelObj;
class CAnimationSetObj;
class GUT_Action;
class SPO_SettingsMgr;
class SP_CanvasTool;
class SP_SceneView;
class SP_ToolContext;
class SP_ToolMaker;
class TL_TimelineCommandQT;
class SP_CopyPaste;
class UT_ComplexCommand;
class UT_Command;
class AS_PegLevelBase;
class C3DFunctionPoint;
class C3DPoint;
struct SP_SplinePointPasteSpec;
struct SP_SplinePointClipboardInfo;

class SP_ScenePlanningToolManager : public DT_ToolManager,
                                    public AS_CellIteratorObserverInterface,
                                    public AS_DopeSheetObserverInterface,
                                    public SPO_SettingsObserverInterface,
                                    public GUT_DropDownButtonHandler
{
    Q_OBJECT
public:
    // The camera drop-down of the scene views' tool bars.
    static constexpr eDropDownType kCameraDropDown = 2;
    using ToolEnum = SP_Tool::Id;

    // An ordered list of tool ids, never empty.
    class SP_ToolGroup
    {
    public:
        SP_ToolGroup(std::initializer_list<ToolEnum> tools) : m_tools(tools) {}
        // The member at index modulo the size.
        ToolEnum GetToolAt(int index) const;
        // The first position of the id, or -1.
        int GetToolIndex(ToolEnum id) const;
        int GetSize() const { return static_cast<int>(m_tools.size()); }

    private:
        std::vector<ToolEnum> m_tools;
    };

    struct SP_ToolTypeData
    {
        std::unique_ptr<SP_ToolContext> context;
        // Owned; an id the maker made no tool for is missing.
        std::map<ToolEnum, std::unique_ptr<SP_CanvasTool>> tools;
    };

    // The squared distance in view pixels (3 pixels) the pointer must exceed
    // after a press before moves reach the tool.
    static constexpr float _m_movementThreshold = 9.0f;

    // The tools come from the maker (the program's own tools without one).
    SP_ScenePlanningToolManager(CAnimationSetObj* project, SPO_SettingsMgr* settings,
                                SP_ToolMaker const* maker = nullptr);
    ~SP_ScenePlanningToolManager() override;

    CAnimationSetObj* GetAnimationSet() const { return m_project; }
    CAnimationSetObj* GetProject() const { return m_project; }
    SPO_SettingsMgr* GetSettings() const { return m_settings; }
    SP_ToolContext& GetToolContext() const { return *m_data.context; }
    SP_CanvasTool* GetTool(ToolEnum id) const;

    // Always true; an id the maker made no tool for leaves no current tool
    // but keeps the id. The select tool, chosen, is current also after a
    // transform tool (ToolShouldBeActive refuses it to the override key).
    bool SelectTool(ToolEnum id);
    ToolEnum GetCurrentToolID() const { return m_selectedId; }
    // The overriding tool during an override.
    SP_CanvasTool* GetCurrentTool() const { return m_currentTool; }
    bool IsOverrideActive() const { return m_overrideActive; }
    bool IsDragging() const { return m_dragging; }
    bool ToolShouldBeActive(ToolEnum id) const;
    // False while the drawing view has the keyboard focus.
    bool SceneToolShouldBeEnabled() const;
    // Applies the override keys held now; true when the current tool changed.
    bool OverrideTool();
    // Picks at the point in the current view for the tool and selects what
    // was found, or nothing.
    void PerformPicking(SP_ToolContext& context, SP_CanvasTool* tool, UT_Point const& point, bool extended);
    void CycleThroughToolGroupAndSelect(SP_ToolGroup const& group);
    std::vector<SP_ToolGroup> const& GetToolGroups() const { return m_groups; }

    // The scene views; the scene views draw only while a camera view is set.
    void SetCameraView(SP_SceneView* view) { m_cameraView = view; }
    void SetTopView(SP_SceneView* view) { m_topView = view; }
    void SetSideView(SP_SceneView* view) { m_sideView = view; }
    SP_SceneView* GetCameraView() const { return m_cameraView; }
    SP_SceneView* GetTopView() const { return m_topView; }
    SP_SceneView* GetSideView() const { return m_sideView; }
    // Copies the view's canvas, drawing context, geometry and type into the
    // tool context; none clears the first three.
    void SetCurrentView(SP_SceneView* view);
    SP_SceneView* GetCurrentView() const { return m_currentView; }
    int GetCurrentViewType() const { return m_currentViewType; }
    // The scene view with the keyboard focus, or none.
    SP_SceneView* GetViewWithFocus() const;
    void InvalidateAllViews();
    void SetCurrentCamera(AS_CameraLevelObj* camera);
    // Tells the global position's observers, this manager left out.
    void NotifyForNewSelection();
    void SetTimelineCommandHandler(TL_TimelineCommandQT* handler) { m_timelineHandler = handler; }
    TL_TimelineCommandQT* GetTimelineCommandHandler() const { return m_timelineHandler; }
    bool IsInteractivePlaybackRunning() const { return m_playing; }

    // Input from the views.
    bool OnKeyUp(PL_Keyboard::Key key) override;
    bool OnKeyDown(PL_Keyboard::Key key, bool repeat, UT_String const& text) override;
    // False for a message without a point.
    bool HandleToolMessage(DrawingViewToolMessage msg, PL_Keyboard::Flags flags, UT_Point const* points,
                           float* pressures, int count, PL_Window const& window) override;
    void ResetCurrentTool() override;
    void SetCurrentCursor(UT_Point const& point) override;
    void OnInteractivePlaybackStart() override { m_playing = true; }
    void OnInteractivePlaybackStop() override { m_playing = false; }

    // The camera drop-down, whatever its kind: the default camera (id 0),
    // then every visible camera of the current scene in scene order (ids
    // from 1), the current one checked, then a separator and the action
    // that adds a camera when one was given.
    void PopulateDropDownMenu(eDropDownType kind, QWidget* menu) override;
    // Makes the camera of the id current as one undo step; an id not listed
    // by the last fill, or the camera already current, does nothing.
    void OnDropDownMenuActivated(eDropDownType kind, int id) override;
    // The application's "addCameraElementDropDown" action, ending the menu.
    void SetAddCameraAction(GUT_Action* action) { m_addCameraAction = action; }

    // The edit commands: the motion-point clipboard while a path point is
    // selected (or, for the pastes, while it holds a point), the layer
    // clipboard otherwise.
    void cut() override;
    void updateCut(GUT_CmdUI* cmd) override;
    void copy() override;
    void updateCopy(GUT_CmdUI* cmd) override;
    void paste() override;
    void updatePaste(GUT_CmdUI* cmd) override;
    void OnEditPasteSpecial() override;
    void OnUpdateEditPasteSpecial(GUT_CmdUI* cmd) override;
    SP_CopyPaste& GetLayerClipboard() const { return *m_layerClipboard; }
    // A point of the current peg's motion path is selected.
    bool HasSelectedPathPoint() const;
    // The tool that takes pasted points: the selected one, also during an
    // override.
    SP_CanvasTool* GetPasteReceivingTool() const;
    void PerformPastePoint(bool special);
    // Moves the point to the copied world position on the flagged axes; into
    // complex when given, else as its own undo step.
    void PastePointMotion(UT_ComplexCommand* complex, C3DPoint const& motion, SP_SplinePointPasteSpec& spec,
                          AS_PegLevelBase* peg, C3DFunctionPoint* point);
    // The other parts of a special paste; the properties need complex.
    void PastePointMotionProperties(UT_ComplexCommand* complex, SP_SplinePointClipboardInfo info,
                                    SP_SplinePointPasteSpec& spec, AS_PegLevelBase* peg,
                                    C3DFunctionPoint* point);
    void PastePointPivot(UT_ComplexCommand* complex, C3DPoint const& pivot, SP_SplinePointPasteSpec& spec,
                         AS_PegLevelBase* peg, C3DFunctionPoint* point);
    void PastePointRotation(UT_ComplexCommand* complex, float rotation, SP_SplinePointPasteSpec& spec,
                            AS_PegLevelBase* peg, C3DFunctionPoint* point);
    void PastePointScale(UT_ComplexCommand* complex, float scaleEW, float scaleNS,
                         SP_SplinePointPasteSpec& spec, AS_PegLevelBase* peg, C3DFunctionPoint* point);

    // Which peg functions the selected tool works on, for the timeline's
    // keyframe operations: all four for the select and the transform tools
    // (animated and static), one for the rotate, scale, skew and motion tools,
    // none otherwise.
    void HintApplyOnFunction(bool& motion, bool& scale, bool& rotation, bool& skew) const;

    // Observers.
    void OnUpdateSPSettings(SPO_SettingsUpdateData const& data) override;
    void OnUpdateDopeSheetObj(AS_DopeSheetUpdateData const& data) override;
    void OnUpdateCellIterator(AS_CellIteratorObserverData const& data) override;

public Q_SLOTS:
    void OnSceneSelectTool();
    void OnTransformTool();
    void OnStaticTransformTool();
    void OnRotateTool();
    void OnScaleTool();
    void OnSkewTool();
    void OnMotionTool();
    void OnSceneGrabberTool();
    void OnSceneZoomTool();
    void OnUpdateSceneSelectTool(GUT_CmdUI* cmd);
    void OnUpdateTransformTool(GUT_CmdUI* cmd);
    void OnUpdateStaticTransformTool(GUT_CmdUI* cmd);
    void OnUpdateRotateTool(GUT_CmdUI* cmd);
    void OnUpdateScaleTool(GUT_CmdUI* cmd);
    void OnUpdateSkewTool(GUT_CmdUI* cmd);
    void OnUpdateMotionTool(GUT_CmdUI* cmd);
    void OnUpdateSceneGrabberTool(GUT_CmdUI* cmd);
    void OnUpdateSceneZoomTool(GUT_CmdUI* cmd);
    void OnCycleRotate();
    void OnEditPasteSpecialAgain();
    void OnAddLeftKeyframe();
    void OnAddRightKeyframe();
    void OnAddBothKeyframe();
    void OnUpdateAddLeftKeyframe(GUT_CmdUI* cmd);
    void OnUpdateAddRightKeyframe(GUT_CmdUI* cmd);
    void OnUpdateAddBothKeyframe(GUT_CmdUI* cmd);
    void OnUpdateEditPasteSpecialAgain(GUT_CmdUI* cmd);
    // Display settings: each command turns its flag over and redraws the
    // views (peg-only mode only turns it over).
    void OnShowAllPegs();
    void OnUpdateShowAllPegs(GUT_CmdUI* cmd);
    void OnShowPegGhosts();
    void OnUpdateShowPegGhosts(GUT_CmdUI* cmd);
    void OnShowPivotPath();
    void OnUpdateShowPivotPath(GUT_CmdUI* cmd);
    void OnShowElementsArms();
    void OnUpdateShowElementsArms(GUT_CmdUI* cmd);
    void OnShowFrames();
    void OnUpdateShowFrames(GUT_CmdUI* cmd);
    void OnDisableAllEffects();
    void OnUpdateDisableAllEffects(GUT_CmdUI* cmd);
    void OnPegOnlyMode();
    void OnUpdatePegOnlyMode(GUT_CmdUI* cmd);
    void OnShowPegGhostsMenu();
    void OnUpdateShowPegGhostsMenu(GUT_CmdUI* cmd);
    void OnShowPivotPathMenu();
    void OnUpdateShowPivotPathMenu(GUT_CmdUI* cmd);
    void OnShowElementsArmsMenu();
    void OnUpdateShowElementsArmsMenu(GUT_CmdUI* cmd);
    void OnSelectCurrentCamera();
    void OnUpdateSelectCurrentCamera(GUT_CmdUI* cmd);
    void OnElementFlipHorizontal();
    void OnElementFlipVertical();
    void OnUpdateElementFlipHorizontal(GUT_CmdUI* cmd);
    void OnUpdateElementFlipVertical(GUT_CmdUI* cmd);
    void OnNextSplinePoint();
    void OnPreviousSplinePoint();
    void OnUpdateNextSplinePoint(GUT_CmdUI* cmd);
    void OnUpdatePreviousSplinePoint(GUT_CmdUI* cmd);
    void OnDeleteSplinePoint();
    void OnClear();
    void OnUpdateClear(GUT_CmdUI* cmd);
    void selectAll() override;
    void updateSelectAll(GUT_CmdUI* cmd) override;
    void deselect() override;
    void updateDeselect(GUT_CmdUI* cmd) override;

public:
    // A middle point of the current peg's path is selected: the first and
    // the last cannot be deleted.
    bool IsDeletePossible() const;
    // The selected path point through the motion tool, else the timeline's
    // selected cells (nothing with whole levels selected).
    void PerformDelete(bool cutting);
    // Selects the next (1) or previous (-1) path point, or from a level its
    // first or last one.
    void NavigateSplinePoints(int step);

private:
    void ToggleSetting(bool (SPO_SettingsMgr::*get)() const, void (SPO_SettingsMgr::*set)(bool), bool redraw);
    void UpdateSetting(GUT_CmdUI* cmd, bool (SPO_SettingsMgr::*get)() const, char const* item,
                       char const* whenOn, char const* whenOff) const;
    void UpdateSplinePointStep(GUT_CmdUI* cmd, int step) const;
    // Mirrors the current element, the transform tool's selection, or the
    // current peg's scale at the current frame, as one step.
    void Flip(bool horizontal);
    void InitPredefinedTools(SP_ToolMaker const& maker);
    void SetupToolGroups();
    void RefreshTools();
    // Makes this manager current, selects the tool and applies the keys.
    void ChooseTool(ToolEnum id);
    void UpdateToolCommand(GUT_CmdUI* cmd, ToolEnum id, ToolEnum other) const;
    // Keys the current frame (or a selected time-locked path point's) on the
    // chosen sides as one undo step.
    void AddKeyframe(bool left, bool right);
    // Into complex when given, else executed as its own step.
    void AddPasteCommand(UT_ComplexCommand* complex, UT_Command* command);

    SP_ToolTypeData m_data;
    SP_CanvasTool* m_currentTool = nullptr;
    SP_CanvasTool* m_overriddenTool = nullptr;
    bool m_overrideActive = false;
    ToolEnum m_selectedId = SP_Tool::kNone;
    CAnimationSetObj* m_project; // not owned
    SP_SceneView* m_currentView = nullptr;
    SP_SceneView* m_topView = nullptr;
    SP_SceneView* m_sideView = nullptr;
    SP_SceneView* m_cameraView = nullptr;
    int m_currentViewType = 1;
    SPO_SettingsMgr* m_settings; // not owned
    TL_TimelineCommandQT* m_timelineHandler = nullptr;
    UT_Point m_anchor;
    bool m_dragging = false;
    bool m_playing = false;
    // The cameras of the last drop-down fill, by item id.
    std::map<int, AS_CameraLevelObj*> m_cameraEntries;
    GUT_Action* m_addCameraAction = nullptr;
    std::vector<SP_ToolGroup> m_groups;
    std::unique_ptr<SP_CopyPaste> m_layerClipboard;
};
