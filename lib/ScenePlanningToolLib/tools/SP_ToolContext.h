#pragma once
// Where the scene-planning tools work: the current scene view (its geometry,
// type, drawing context and canvas), the project and its undo manager, the
// settings, the tool manager, and the tool mode. One per tool manager, handed
// to every tool call and on to the interactive commands. Every pointer is
// borrowed.

class CAnimationSetObj;
class CCanvas;
class CGraphicOps;
class SPO_SettingsMgr;
class SP_ScenePlanningToolManager;
class UT_UndoRedoManager;
class VL_View;

class SP_ToolContext
{
public:
    // The motion tool hands an event to the select tool inside it in this
    // mode: the select tool then drags the motion-path point of the parent
    // peg of a selected element or camera.
    static constexpr int kNormalMode = 0;
    static constexpr int kMotionPointMode = 4;

    SP_ToolContext() = default;
    virtual ~SP_ToolContext() = default;
    SP_ToolContext(SP_ToolContext const&) = delete;
    SP_ToolContext& operator=(SP_ToolContext const&) = delete;

    // 1 camera view, 2 side view, 3 top view.
    VL_View* GetViewParameters() const { return m_view; }
    void SetViewParameters(VL_View* view) { m_view = view; }
    int GetViewType() const { return m_viewType; }
    void SetViewType(int type) { m_viewType = type; }
    CAnimationSetObj* GetAnimationSet() const { return m_project; }
    void SetAnimationSet(CAnimationSetObj* project) { m_project = project; }
    UT_UndoRedoManager* GetUndoRedoManager() const { return m_undo; }
    void SetUndoRedoManager(UT_UndoRedoManager* undo) { m_undo = undo; }
    CGraphicOps* GetGrOps() const { return m_ops; }
    void SetGrOps(CGraphicOps* ops) { m_ops = ops; }
    CCanvas* GetCanvas() const { return m_canvas; }
    void SetCanvas(CCanvas* canvas) { m_canvas = canvas; }
    SPO_SettingsMgr* GetSettingsMgr() const { return m_settings; }
    void SetSettingsMgr(SPO_SettingsMgr* settings) { m_settings = settings; }
    int GetToolMode() const { return m_toolMode; }
    void SetToolMode(int mode) { m_toolMode = mode; }
    SP_ScenePlanningToolManager* GetToolManager() const { return m_manager; }
    void SetToolManager(SP_ScenePlanningToolManager* manager) { m_manager = manager; }

private:
    VL_View* m_view = nullptr;
    int m_viewType = 1;
    CAnimationSetObj* m_project = nullptr;
    UT_UndoRedoManager* m_undo = nullptr;
    CGraphicOps* m_ops = nullptr;
    CCanvas* m_canvas = nullptr;
    SPO_SettingsMgr* m_settings = nullptr;
    int m_toolMode = kNormalMode;
    SP_ScenePlanningToolManager* m_manager = nullptr;
};
