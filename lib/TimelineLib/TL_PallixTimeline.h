#pragma once
// The project-bound timeline: its current frame is the program's current
// position and its playback range the document's scene-planning settings,
// both kept equal either way. It follows the scene mode and the playback
// state and steps through its rows.

#include "AS_CellIteratorObserverInterface.h"
#include "AS_DopeSheetObserverInterface.h"
#include "SPO_SettingsObserverInterface.h"
#include "TL_PallixLayerList.h"
#include "TL_Timeline.h"

class AS_CellIteratorObservable;
class CAnimationSetObj;
class SPO_SettingsMgr;
class SP_ScenePlanningToolManager;

class TL_PallixTimeline : public TL_Timeline,
                          public AS_CellIteratorObserverInterface,
                          public AS_DopeSheetObserverInterface,
                          public SPO_SettingsObserverInterface
{
public:
    // Takes the splitter.
    explicit TL_PallixTimeline(TL_SplitterWindowImplementation* splitter);
    ~TL_PallixTimeline() override;

    // All none unbinds; the project already bound changes nothing.
    void ConnectToDataSet(CAnimationSetObj* project, AS_CellIteratorObservable* iterator,
                          SPO_SettingsMgr* settings);
    CAnimationSetObj* GetAnimationSet() const { return m_project; }
    AS_CellIteratorObservable* GetCellIterator() const { return m_iterator; }
    SPO_SettingsMgr* GetSettings() const { return m_settings; }
    TL_PallixLayerList* GetLayerList() { return &m_layers; }

    void SetPlaybackStartFrame(int frame, bool redraw) override;
    void SetPlaybackEndFrame(int frame, bool redraw) override;
    void SetPlaybackFreeRange(bool free, bool redraw) override;
    void AdjustPlaybackRange(bool redraw) override;
    void SetCurrentFrame(int frame, bool redraw) override;
    void OnUpdateCellIterator(const AS_CellIteratorObserverData& data) override;
    void OnUpdateSPSettings(const SPO_SettingsUpdateData& data) override;
    // Has the rows marked, rebuilt and scrolled as the change asks.
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override;

    // The scene is shown afresh: rows, selection and solo mode start again.
    void OnSceneModeSwitch();
    bool IsInSceneMode() const { return m_sceneMode; }
    void SetSPToolManager(SP_ScenePlanningToolManager* tools)
    {
        m_scenePlanningTools = tools;
        m_layers.SetSPToolManager(tools);
    }
    SP_ScenePlanningToolManager* GetSPToolManager() const { return m_scenePlanningTools; }
    void OnPlayForward() { m_playing = true; }
    void OnStopPlayback() { m_playing = false; }
    bool IsPlaying() const { return m_playing; }
    // The two sound toggles of the timeline's menu: sound during playback
    // (and scrubbing allowed at all), and sound while the marker is dragged.
    void OnSoundPlayback() { m_soundPlayback = !m_soundPlayback; }
    void OnSoundScrubbing() { m_soundScrubbing = !m_soundScrubbing; }
    bool GetSoundPlayback() const { return m_soundPlayback; }
    bool GetSoundScrubbing() const { return m_soundScrubbing; }

private:
    void AnnounceSettings(int code);
    void ScrollToTop();

    TL_PallixLayerList m_layers;
    CAnimationSetObj* m_project = nullptr;
    AS_CellIteratorObservable* m_iterator = nullptr;
    SPO_SettingsMgr* m_settings = nullptr;
    SP_ScenePlanningToolManager* m_scenePlanningTools = nullptr;
    bool m_sceneMode = false;
    bool m_playing = false;
    bool m_soundPlayback = true;
    bool m_soundScrubbing = true;
};
