#pragma once
// The project-bound timeline. For now its panes are empty: it is bound to a
// project, its cell iterator and scene-planning settings, follows the scene
// mode and the playback state, and steps through its rows.

#include "TL_Timeline.h"

class AS_CellIteratorObservable;
class CAnimationSetObj;
class SPO_SettingsMgr;
class SP_ScenePlanningToolManager;

class TL_PallixTimeline : public TL_Timeline
{
public:
    // Takes the splitter.
    explicit TL_PallixTimeline(TL_SplitterWindowImplementation* splitter);

    // All none unbinds.
    void ConnectToDataSet(CAnimationSetObj* project, AS_CellIteratorObservable* iterator,
                          SPO_SettingsMgr* settings);
    CAnimationSetObj* GetAnimationSet() const { return m_project; }
    AS_CellIteratorObservable* GetCellIterator() const { return m_iterator; }
    SPO_SettingsMgr* GetSettings() const { return m_settings; }

    void OnSceneModeSwitch() { m_sceneMode = true; }
    bool IsInSceneMode() const { return m_sceneMode; }
    void SetSPToolManager(SP_ScenePlanningToolManager* tools) { m_scenePlanningTools = tools; }
    SP_ScenePlanningToolManager* GetSPToolManager() const { return m_scenePlanningTools; }
    void OnPlayForward() { m_playing = true; }
    void OnStopPlayback() { m_playing = false; }
    bool IsPlaying() const { return m_playing; }

private:
    CAnimationSetObj* m_project = nullptr;
    AS_CellIteratorObservable* m_iterator = nullptr;
    SPO_SettingsMgr* m_settings = nullptr;
    SP_ScenePlanningToolManager* m_scenePlanningTools = nullptr;
    bool m_sceneMode = false;
    bool m_playing = false;
};
