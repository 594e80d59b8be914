/*
 * Drives playback by passing m_state between two timers. OnTimeOut() shows m_nextFrame and sets
 * kReady; OnIdle() then chooses the following frame, asks MayShow() and sets kFramePending for the
 * next tick. The frame due is reckoned from the clock, frame and sound position that
 * SnapshotTime() records together, so a change of rate or a jump to the loop's start needs a new
 * snapshot. Its own notifications name this object as sender, and any iterator update that still
 * reaches it ends playback.
 */
#include "CInteractivePlaybackControl.h"

#include "AS_CellIteratorObservable.h"
#include "CAnimationSetObj.h"
#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "SPO_SettingsMgr.h"
#include "UT_LoadString.h"
#include "UserSettings.h"
#include "XRVApplicationLink.h"
#include "XRV_PlaybackFrames.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
constexpr char kPlaybackSection[] = "InteractivePlayback";
constexpr int kRateWithoutProject = 24;
// "useASFPS" is read as a flag; its stored default is 12.
constexpr int kUseProjectRateDefault = 12;

// A stored or project rate of 0 or less would divide by zero or give a
// negative interval.
int AtLeastOneFps(int rate)
{
    return std::max(1, rate);
}

// Without a project the rate is 24; a project's rate is raised to at least 1.
int ProjectRate()
{
    return CAnimationSetObj::s_pAS ? AtLeastOneFps(CAnimationSetObj::s_pAS->GetFrameRate())
                                   : kRateWithoutProject;
}

// Whole milliseconds, rounded down: 24 fps gives 1000 / 24 = 41 ms, 30 fps gives 33 ms.
int FrameInterval(int fps)
{
    return 1000 / AtLeastOneFps(fps);
}

// Frames counted on a clock that lands on a frame's start exactly.
constexpr double kFrameEpsilon = 1e-6;
} // namespace

CInteractivePlaybackControl::CInteractivePlaybackControl(QObject* application, SPO_SettingsMgr* settings)
    : QObject(application), m_frameTimer(new QTimer(this)), m_idleTimer(new QTimer(this)),
      m_settings(settings)
{
    setObjectName(QStringLiteral("InteractivePlaybackControl"));
    // Ticks on time, so that a frame shows within a frame of the sound.
    m_frameTimer->setTimerType(Qt::PreciseTimer);
    connect(m_frameTimer, &QTimer::timeout, this, &CInteractivePlaybackControl::OnTimeOut);
    connect(m_idleTimer, &QTimer::timeout, this, &CInteractivePlaybackControl::OnIdle);
    // Started here so that elapsed() has a valid start even before the first snapshot.
    m_clock.start();
    // The project's rate serves as the default for the stored one.
    m_chosenRate =
        AtLeastOneFps(PL_ReadUserSetting(UserSettings::kUser, UT_String(), UT_String(kPlaybackSection),
                                         UT_String("frameRate"), ProjectRate()));
    m_useProjectRate = PL_ReadUserSetting(UserSettings::kUser, UT_String(), UT_String(kPlaybackSection),
                                          UT_String("useASFPS"), kUseProjectRateDefault) != 0;
    m_currentRate = m_chosenRate;
    AS_GlobalCellIteratorObservable.AddObserver(this);
    GUT_ActionTargetList::GetInstance().RegisterTarget(this);
}

// Saves the chosen rate, then takes back both registrations made in the constructor, so that
// neither list keeps a pointer to a destroyed object.
CInteractivePlaybackControl::~CInteractivePlaybackControl()
{
    PL_WriteUserSetting(UserSettings::kUser, UT_String(), UT_String(kPlaybackSection), UT_String("frameRate"),
                        m_chosenRate);
    PL_WriteUserSetting(UserSettings::kUser, UT_String(), UT_String(kPlaybackSection), UT_String("useASFPS"),
                        m_useProjectRate ? 1 : 0);
    AS_GlobalCellIteratorObservable.RemoveObserver(this);
    GUT_ActionTargetList::GetInstance().UnregisterTarget(this);
}

// Without settings both ends of the range are 0, so HasRange() is false and the play command is
// disabled.
int CInteractivePlaybackControl::StartFrame() const
{
    return m_settings ? m_settings->GetPlaybackStartFrame() : 0;
}

int CInteractivePlaybackControl::EndFrame() const
{
    return m_settings ? m_settings->GetPlaybackEndFrame() : 0;
}

void CInteractivePlaybackControl::Notify(int kind)
{
    AS_CellIteratorObserverData data;
    data.kind = kind;
    data.value = -1;
    AS_GlobalCellIteratorObservable.UpdateAllObserver(this, data);
}

void CInteractivePlaybackControl::OnPlay()
{
    // Read again at each play, so a project rate changed since the last one takes effect.
    if (m_useProjectRate)
        m_chosenRate = ProjectRate();
    m_playing = !m_playing;
    XRVApplicationLink::NotifyInteractivePlaybackStart();
    int const current = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    int first = current;
    // A position outside the range, or already on its end, starts over. With a range of 0 to 10,
    // frame 10 starts at 0 and frame 4 plays on from 4.
    if (current < StartFrame() || current >= EndFrame())
        first = StartFrame();
    m_nextFrame = first;
    m_frameTimer->start(FrameInterval(m_chosenRate));
    // A 0 ms timer fires whenever the event loop has handled its pending events.
    m_idleTimer->start(0);
    m_currentRate = m_chosenRate;
    // Must come before SnapshotTime(), which takes its frame from the iterator.
    AS_GlobalCellIteratorObservable.SetCurrentFrame(first);
    SnapshotTime();
    if (XRV_PlaybackFrames* frames = XRVApplicationLink::PlaybackFrames()) {
        frames->BeginPlayback(current);
        // What the view shows stays until the first frame's picture is
        // there: playback starts without drawing a frame itself.
        if (!frames->IsFrameReady(first)) {
            // One frame back, so that OnIdle() arrives at first again: for first = 5 it tries 4 +
            // 1 = 5 until the picture is there. With kReady set, ticks show nothing meanwhile.
            m_nextFrame = first - 1;
            m_state = kReady;
        }
        frames->RenderAhead(first, {StartFrame(), EndFrame(), m_loop});
    }
    // No tick has read the sound yet; -1 keeps SecondsAtNextTick() from reckoning with a tick of
    // an earlier run.
    m_soundAtTick = -1.0;
    m_framesShown = 0;
    m_runMs = 0;
    m_runClock.start();
}

// Common end of OnStop() and OnUpdateCellIterator(), which set m_playing themselves. Going back to
// kFramePending lets the first tick of the next play show its frame at once.
void CInteractivePlaybackControl::Halt()
{
    m_frameTimer->stop();
    m_idleTimer->stop();
    m_state = kFramePending;
    if (XRV_PlaybackFrames* frames = XRVApplicationLink::PlaybackFrames())
        frames->EndPlayback();
}

void CInteractivePlaybackControl::OnStop()
{
    // The run time is fixed while m_playing is still true; afterwards GetFramesSkipped() reads
    // this value instead of the running clock.
    if (m_playing && m_runClock.isValid())
        m_runMs = m_runClock.elapsed();
    m_playing = !m_playing;
    Halt();
    // Playback moved only the position, so the selection is brought to the frame it ended on
    // before observers are told.
    AS_GlobalCellIteratorObservable.SetSelectionToCurrentPos();
    Notify(AS_CellIteratorObserverData::ePositionOrSelectionChanged);
    Notify(AS_CellIteratorObserverData::ePlaybackStopped);
    XRVApplicationLink::NotifyInteractivePlaybackStop();
}

void CInteractivePlaybackControl::OnPlayStop()
{
    if (m_playing)
        OnStop();
    else
        OnPlay();
}

void CInteractivePlaybackControl::OnTimeOut()
{
    // Read on every tick, even one with no frame to show, because SecondsAtNextTick() measures the
    // rest of the interval from it.
    m_soundAtTick = XRVApplicationLink::PlaybackSoundTime();
    if (m_state != kFramePending)
        return;
    // While observers draw, kShowing matches neither slot's test, so a timer event handled during
    // the drawing does nothing.
    m_state = kShowing;
    AS_GlobalCellIteratorObservable.SetCurrentFrame(m_nextFrame);
    Notify(AS_CellIteratorObserverData::ePlaybackTick);
    ++m_framesShown;
    // Only now may OnIdle() work out the next frame.
    m_state = kReady;
}

void CInteractivePlaybackControl::OnIdle()
{
    if (!m_playing || m_state != kReady)
        return;
    int candidate = m_skipFrames ? GetNextFrame() : m_nextFrame + 1;
    // The end frame itself is still shown: with an end of 10, candidate 10 passes and 11 stops or
    // loops. A range that has become empty stops playback even when looping.
    if ((candidate > EndFrame() && !m_loop) || !HasRange()) {
        OnStop();
        m_state = kFramePending;
        return;
    }
    if (candidate > EndFrame()) {
        candidate = StartFrame();
        SnapshotTime();
        // The clock starts again at the start frame, not at the end frame
        // still shown, which would count the loop's first frame twice.
        m_snapshotFrame = candidate;
    }
    // The state stays kReady, so the next idle pass tries again with a newly reckoned candidate.
    if (!MayShow(candidate))
        return;
    m_nextFrame = candidate;
    m_state = kFramePending;
}

bool CInteractivePlaybackControl::MayShow(int& frame)
{
    // Frame by frame, a sound holds each frame back until its time.
    bool const sounding = XRVApplicationLink::PlaybackSoundTime() >= 0.0;
    // At 24 fps with the snapshot at frame 0, frame 12 is due at 0.5 s. If the next tick falls at
    // 0.4 s, 0.4 * 24 = 9.6 is below 12 and the frame waits.
    bool const early =
        !m_skipFrames && sounding &&
        SecondsAtNextTick() * m_currentRate + kFrameEpsilon < static_cast<double>(frame - m_snapshotFrame);
    XRV_PlaybackFrames* frames = XRVApplicationLink::PlaybackFrames();
    if (!frames)
        return !early;
    // The frame wanted first, then those after it.
    bool const ready = frames->IsFrameReady(frame);
    // Asked for even when the frame is early, so that its picture can be drawn during the wait.
    frames->RenderAhead(frame, {StartFrame(), EndFrame(), m_loop});
    if (early)
        return false;
    if (ready)
        return true;
    if (!m_skipFrames)
        return false;
    // The latest frame since the one shown (or since the start, after a
    // jump back) that can be shown now.
    int const shown = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    // With frame 10 shown and 14 wanted, frames 11 to 13 are searched. After a jump back from 20
    // to 3 in a range starting at 1, after is 0 and frames 1 and 2 are searched.
    int const after = frame > shown ? shown : StartFrame() - 1;
    int const latest = frames->LatestReadyFrame(after, frame - 1);
    // An answer equal to after means that no frame in between has its picture.
    if (latest == after)
        return false;
    // Changes the caller's candidate, which OnIdle() then stores as m_nextFrame.
    frame = latest;
    return true;
}

int CInteractivePlaybackControl::GetNextFrame() const
{
    if (!m_skipFrames)
        return m_snapshotFrame;
    // On the clock the nearest frame is taken: 0.11 s at 24 fps is 2.64, plus 0.5 and cut gives 3
    // frames past the snapshot. Under a sound the count is rounded down instead, giving 2.
    if (XRVApplicationLink::PlaybackSoundTime() < 0.0)
        return m_snapshotFrame + static_cast<int>(GetElapsedSeconds() * m_currentRate + 0.5);
    // Under a sound, the frame the sound will be in at the next tick, when
    // the frame shows.
    return m_snapshotFrame +
           static_cast<int>(std::floor(SecondsAtNextTick() * m_currentRate + kFrameEpsilon));
}

double CInteractivePlaybackControl::SecondsAtNextTick() const
{
    double const sound = XRVApplicationLink::PlaybackSoundTime();
    double untilTick = 0.0;
    if (sound >= 0.0 && m_soundAtTick >= 0.0) {
        double const interval = FrameInterval(m_currentRate) / 1000.0;
        // At 24 fps the interval is 0.041 s; with the sound at 2.000 at the tick and 2.010 now,
        // 0.031 s remain. The clamp gives 0 when the tick is overdue and at most one interval when
        // the sound has jumped back.
        untilTick = std::clamp(m_soundAtTick + interval - sound, 0.0, interval);
    }
    return GetElapsedSeconds() + untilTick;
}

// Though const, it may set the mutable m_soundAtSnapshot: a sound that began after the snapshot is
// counted from its position 0.
double CInteractivePlaybackControl::GetElapsedSeconds() const
{
    double const sound = XRVApplicationLink::PlaybackSoundTime();
    if (sound < 0.0)
        return double(m_clock.elapsed()) / 1000.0;
    // The sound starts with the first frame shown, the snapshot's.
    if (m_soundAtSnapshot < 0.0)
        m_soundAtSnapshot = 0.0;
    // A snapshot taken at 3.0 s of sound and a position of 3.5 s give 0.5 s elapsed.
    return sound - m_soundAtSnapshot;
}

int CInteractivePlaybackControl::GetFramesSkipped() const
{
    if (!m_skipFrames)
        return 0;
    qint64 const ms = m_playing && m_runClock.isValid() ? m_runClock.elapsed() : m_runMs;
    // After 1000 ms at 24 fps, 24 frames were due before the present one; with 20 shown, 4 were
    // skipped. The division rounds down, which leaves out the frame due now.
    auto const dueBeforeNow = static_cast<int>(ms * m_currentRate / 1000);
    return std::max(0, dueBeforeNow - m_framesShown);
}

// Sets the zero point for all time reckoning. The iterator must already be on the frame the count
// starts from, or the caller must correct m_snapshotFrame as OnIdle() does.
void CInteractivePlaybackControl::SnapshotTime()
{
    m_clock.restart();
    m_snapshotFrame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    m_soundAtSnapshot = XRVApplicationLink::PlaybackSoundTime();
}

// Whatever the update says, playback ends. Unlike OnStop() it leaves the selection alone and sends
// no iterator notification.
void CInteractivePlaybackControl::OnUpdateCellIterator(AS_CellIteratorObserverData const&)
{
    if (!m_playing)
        return;
    if (m_runClock.isValid())
        m_runMs = m_runClock.elapsed();
    m_playing = false;
    Halt();
    XRVApplicationLink::NotifyInteractivePlaybackStop();
}

// Does no range check of its own; the callers pass a frame limited to the playback range on the
// side they move towards.
void CInteractivePlaybackControl::StepTo(int frame)
{
    AS_GlobalCellIteratorObservable.SetCurrentFrame(frame);
    AS_GlobalCellIteratorObservable.SetSelectionToCurrentPos();
    Notify(AS_CellIteratorObserverData::ePositionOrSelectionChanged);
    Notify(AS_CellIteratorObserverData::ePlaybackJump);
}

void CInteractivePlaybackControl::OnNextFrame()
{
    // Stops at the end frame: with an end of 20, both frame 19 and frame 20 lead to 20.
    StepTo(std::min(AS_GlobalCellIteratorObservable.GetCurrentFrame() + 1, EndFrame()));
}

void CInteractivePlaybackControl::OnPrevFrame()
{
    StepTo(std::max(AS_GlobalCellIteratorObservable.GetCurrentFrame() - 1, StartFrame()));
}

void CInteractivePlaybackControl::OnGoToStart()
{
    StepTo(StartFrame());
}

void CInteractivePlaybackControl::OnGoToEnd()
{
    StepTo(EndFrame());
}

void CInteractivePlaybackControl::OnLoop()
{
    // OnIdle() reads the flag on each pass, so a change takes effect while playing.
    m_loop = !m_loop;
}

void CInteractivePlaybackControl::OnSkipFrame()
{
    m_skipFrames = !m_skipFrames;
}

// Clearing the flag keeps the next OnPlay() from replacing the chosen rate with the project's.
void CInteractivePlaybackControl::ChooseRate(int fps)
{
    m_useProjectRate = false;
    m_chosenRate = fps;
    ChangeSpeed(fps);
}

void CInteractivePlaybackControl::On1FPS()
{
    ChooseRate(1);
}

void CInteractivePlaybackControl::On2FPS()
{
    ChooseRate(2);
}

void CInteractivePlaybackControl::On12FPS()
{
    ChooseRate(12);
}

void CInteractivePlaybackControl::On24FPS()
{
    ChooseRate(24);
}

void CInteractivePlaybackControl::On30FPS()
{
    ChooseRate(30);
}

void CInteractivePlaybackControl::OnCurrentFPS()
{
    m_useProjectRate = true;
    // Without a project only the flag is set, and the next OnPlay() takes the rate from
    // ProjectRate().
    if (CAnimationSetObj::s_pAS) {
        m_chosenRate = ProjectRate();
        ChangeSpeed(m_chosenRate);
    }
}

void CInteractivePlaybackControl::ChangeSpeed(int fps)
{
    fps = AtLeastOneFps(fps);
    // Starting a running QTimer again restarts it with the new interval; when stopped, only the
    // rate is recorded.
    if (m_playing)
        m_frameTimer->start(FrameInterval(fps));
    m_currentRate = fps;
    // Without a new snapshot the time already passed would be counted at the new rate: 2 s at 12
    // fps are 24 frames, but would become 48 at 24 fps.
    SnapshotTime();
}

// Also decides for the stepping and jump commands, which are therefore disabled during playback.
void CInteractivePlaybackControl::OnUpdatePlay(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(!m_playing && HasRange());
}

void CInteractivePlaybackControl::OnUpdateStop(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(m_playing);
}

void CInteractivePlaybackControl::OnUpdatePlayStop(GUT_CmdUI* cmd)
{
    if (m_playing) {
        // Enabled without a look at the range, so playback can be stopped even if the range has
        // become empty.
        cmd->SetEnabled(true);
        cmd->SetCheck(true, false);
        cmd->SetText(UT_LoadString("IDS_PLAYPLAYBACK_STOP"));
        return;
    }
    OnUpdatePlay(cmd);
    cmd->SetText(UT_LoadString("IDS_PLAYPLAYBACK_PLAY"));
}

void CInteractivePlaybackControl::OnUpdateNextFrame(GUT_CmdUI* cmd)
{
    OnUpdatePlay(cmd);
}

void CInteractivePlaybackControl::OnUpdatePrevFrame(GUT_CmdUI* cmd)
{
    OnUpdatePlay(cmd);
}

void CInteractivePlaybackControl::OnUpdateGoToStart(GUT_CmdUI* cmd)
{
    OnUpdatePlay(cmd);
}

void CInteractivePlaybackControl::OnUpdateGoToEnd(GUT_CmdUI* cmd)
{
    OnUpdatePlay(cmd);
}

void CInteractivePlaybackControl::OnUpdateLoop(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(true);
    cmd->SetCheck(m_loop, true);
}

void CInteractivePlaybackControl::OnUpdateSkipFrame(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(true);
    cmd->SetCheck(m_skipFrames, true);
}

void CInteractivePlaybackControl::UpdateRate(GUT_CmdUI* cmd, int fps) const
{
    cmd->SetEnabled(true);
    // While the project's rate is in use no fixed rate is checked, even one of the same value.
    cmd->SetCheck(!m_useProjectRate && m_chosenRate == fps, true);
}

void CInteractivePlaybackControl::OnUpdate1FPS(GUT_CmdUI* cmd)
{
    UpdateRate(cmd, 1);
}

void CInteractivePlaybackControl::OnUpdate2FPS(GUT_CmdUI* cmd)
{
    UpdateRate(cmd, 2);
}

void CInteractivePlaybackControl::OnUpdate12FPS(GUT_CmdUI* cmd)
{
    UpdateRate(cmd, 12);
}

void CInteractivePlaybackControl::OnUpdate24FPS(GUT_CmdUI* cmd)
{
    UpdateRate(cmd, 24);
}

void CInteractivePlaybackControl::OnUpdate30FPS(GUT_CmdUI* cmd)
{
    UpdateRate(cmd, 30);
}

void CInteractivePlaybackControl::OnUpdateCurrentFPS(GUT_CmdUI* cmd)
{
    // Without a project the command's state is left as it came.
    if (!CAnimationSetObj::s_pAS)
        return;
    cmd->SetEnabled(true);
    cmd->SetCheck(m_useProjectRate, true);
}
