#pragma once
// The tool manager of the camera, top and side views, twin of the drawing
// tool manager. It takes the input the drawing tools do not. It knows the
// three scene views of the document; the one it was last asked for input is
// the current view, whose canvas, drawing context and geometry the tools
// work with.

#include "DT_ToolManager.h"

class CAnimationSetObj;
class SPO_SettingsMgr;
class SP_SceneView;

class SP_ScenePlanningToolManager : public DT_ToolManager
{
    Q_OBJECT
public:
    SP_ScenePlanningToolManager() : DT_ToolManager("ScenePlanningToolManager") {}
    SP_ScenePlanningToolManager(CAnimationSetObj* project, SPO_SettingsMgr* settings)
        : DT_ToolManager("ScenePlanningToolManager"), m_project(project), m_settings(settings)
    {
    }

    CAnimationSetObj* GetProject() const { return m_project; }
    SPO_SettingsMgr* GetSettings() const { return m_settings; }

    // The scene views draw only while a camera view is registered.
    void SetCameraView(SP_SceneView* view) { m_cameraView = view; }
    void SetTopView(SP_SceneView* view) { m_topView = view; }
    void SetSideView(SP_SceneView* view) { m_sideView = view; }
    SP_SceneView* GetCameraView() const { return m_cameraView; }
    SP_SceneView* GetTopView() const { return m_topView; }
    SP_SceneView* GetSideView() const { return m_sideView; }
    void SetCurrentView(SP_SceneView* view) { m_currentView = view; }
    SP_SceneView* GetCurrentView() const { return m_currentView; }

    // The current scene-planning tool: 0 none.
    int GetCurrentToolID() const { return 0; }

    void OnInteractivePlaybackStart() override { m_playing = true; }
    void OnInteractivePlaybackStop() override { m_playing = false; }
    bool IsInteractivePlaybackRunning() const { return m_playing; }

private:
    CAnimationSetObj* m_project = nullptr; // not owned
    SPO_SettingsMgr* m_settings = nullptr; // not owned
    SP_SceneView* m_cameraView = nullptr;
    SP_SceneView* m_topView = nullptr;
    SP_SceneView* m_sideView = nullptr;
    SP_SceneView* m_currentView = nullptr;
    bool m_playing = false;
};
