#pragma once
// The display and playback switches of one open document that the scene
// views, their tools, the timeline and playback share. Nothing is saved with
// the project. The setters only store: callers redraw, and the timeline tells
// the observers of playback-range changes itself.

#include "OB_Observable.h"
#include "SPO_Settings.h"
#include "SPO_SettingsObserverInterface.h"

#include <memory>

class CAnimationSetObj;

class SPO_SettingsMgr : public OB_Observable<SPO_SettingsObserverInterface, SPO_SettingsUpdateData,
                                             &SPO_SettingsObserverInterface::OnUpdateSPSettings>
{
public:
    explicit SPO_SettingsMgr(CAnimationSetObj* project);
    ~SPO_SettingsMgr() override = default;
    SPO_SettingsMgr(const SPO_SettingsMgr&) = delete;
    SPO_SettingsMgr& operator=(const SPO_SettingsMgr&) = delete;

    // Hidden pegs are listed in the scene views too.
    bool DisplayAllPegs() const { return m_displayAllPegs; }
    void SetDisplayAllPegs(bool on) { m_displayAllPegs = on; }
    bool DisplayPegGhosts() const { return m_displayPegGhosts; }
    void SetDisplayPegGhosts(bool on) { m_displayPegGhosts = on; }
    bool DisplayPegTicks() const { return m_displayPegTicks; }
    void SetDisplayPegTicks(bool on) { m_displayPegTicks = on; }
    bool ShowElementArms() const { return m_showElementArms; }
    void SetShowElementArms(bool on) { m_showElementArms = on; }
    bool DisplayPivotPath() const { return m_displayPivotPath; }
    void SetDisplayPivotPath(bool on) { m_displayPivotPath = on; }
    // Every effect but the current level's is off in the scene views.
    bool DisableAllEffects() const { return m_disableAllEffects; }
    void SetDisableAllEffects(bool on) { m_disableAllEffects = on; }
    // The tools act on the nearest peg above a picked element.
    bool IsPegOnlyMode() const { return m_pegOnlyMode; }
    void SetPegOnlyMode(bool on) { m_pegOnlyMode = on; }

    void SetPlaybackStartFrame(int frame) { m_playback->SetPlaybackStartFrame(frame); }
    int GetPlaybackStartFrame() const { return m_playback->GetPlaybackStartFrame(); }
    void SetPlaybackEndFrame(int frame) { m_playback->SetPlaybackEndFrame(frame); }
    int GetPlaybackEndFrame() const { return m_playback->GetPlaybackEndFrame(); }
    bool IsPlaybackFreeRange() const { return m_playback->IsPlaybackFreeRange(); }
    void SetPlaybackFreeRange(bool on) { m_playback->SetPlaybackFreeRange(on); }

private:
    bool m_displayAllPegs = false;
    bool m_displayPegGhosts = false;
    bool m_displayPegTicks = true;
    bool m_showElementArms = false;
    bool m_displayPivotPath = false;
    bool m_disableAllEffects = false;
    bool m_pegOnlyMode = false;
    std::unique_ptr<SPO_Settings> m_playback;
};
