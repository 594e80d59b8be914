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

#include <functional>

class AS_CellIteratorObservable;
class AS_SoundCol;
class MMX_SoundDataIteratorInterface;
class MMX_FrameTrackDataIterator;
class MMX_SoundOutput;
class MMX_SoundPlayer;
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
    // Start and end of the program's playback: the scene's sound is made
    // ready here and starts with the first frame shown.
    void OnPlayForward();
    void OnStopPlayback();
    bool IsPlaying() const { return m_playing; }
    // The two sound toggles of the timeline's menu: sound during playback
    // (and scrubbing allowed at all), and sound while the marker is dragged.
    void OnSoundPlayback() { m_soundPlayback = !m_soundPlayback; }
    void OnSoundScrubbing() { m_soundScrubbing = !m_soundScrubbing; }
    bool GetSoundPlayback() const { return m_soundPlayback; }
    bool GetSoundScrubbing() const { return m_soundScrubbing; }

    // Dragging the current-frame marker scrubs the scene's sound.
    void StartDragCurrentFrame() override;
    void StopDragCurrentFrame() override;

    // Where the players' sound goes; none means the computer's output (or
    // the silent clock without a device).
    void SetSoundOutputFactory(std::function<MMX_SoundOutput*()> factory)
    {
        m_outputFactory = std::move(factory);
    }
    MMX_SoundPlayer* GetPlaybackPlayer() const { return m_playbackPlayer; }
    MMX_SoundPlayer* GetScrubPlayer() const { return m_scrubPlayer; }
    bool IsPlayStartPending() const { return m_playStartPending; }
    bool IsDraggingCurrentFrame() const { return m_draggingCurrentFrame; }

private:
    void AnnounceSettings(int code);
    void ScrollToTop();
    void UpdateScrubPlayer();
    void InvalidateScrubPlayer(bool rebuild);
    // The sound of the frame now shown: starts playback, follows it, or
    // plays the frame under the dragged marker.
    void FrameChange();
    float GetFrameRate() const;
    // The scene's clips over its visible levels; false when it has none.
    bool CollectSceneSound(AS_SoundCol& sounds) const;
    MMX_SoundPlayer* NewPlayer(MMX_SoundDataIteratorInterface* iterator) const;
    void DropPlaybackSound();

    TL_PallixLayerList m_layers;
    CAnimationSetObj* m_project = nullptr;
    AS_CellIteratorObservable* m_iterator = nullptr;
    SPO_SettingsMgr* m_settings = nullptr;
    SP_ScenePlanningToolManager* m_scenePlanningTools = nullptr;
    bool m_sceneMode = false;
    bool m_playing = false;
    bool m_soundPlayback = true;
    bool m_soundScrubbing = true;
    bool m_playStartPending = false;
    bool m_draggingCurrentFrame = false;
    MMX_SoundPlayer* m_playbackPlayer = nullptr;
    MMX_SoundPlayer* m_scrubPlayer = nullptr;
    // Owned until the playback player takes it.
    MMX_FrameTrackDataIterator* m_frameTrack = nullptr;
    std::function<MMX_SoundOutput*()> m_outputFactory;
};
