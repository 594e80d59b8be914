#pragma once
// Plays the current scene in the editors: steps the global cell iterator
// through the playback range at a chosen frame rate, and every editor redraws
// the new frame as an observer of the iterator. Also carries the frame
// stepping commands, the loop and skip-frame options and the rate choice.
//
// Two timers share the work: the frame timer (1000 / fps ms) shows the
// frame worked out before, the 0 ms idle timer works out the next one. The
// hand-over state lets drawing a frame take longer than a frame interval
// without queueing frames: ticks that find no frame ready are lost.
//
// While the sound of playback plays, time is its position, so that picture
// and sound keep together: a frame is never shown before its time, and with
// skip frames the frame shown is the one the sound has reached. The camera
// view's pictures (XRV_PlaybackFrames) are drawn ahead of the play head;
// playback moves on to a frame once its picture is there, or, skipping
// frames, to the latest frame whose picture is.

#include "AS_CellIteratorObserverInterface.h"

#include <QElapsedTimer>
#include <QObject>

class GUT_CmdUI;
class QTimer;
class SPO_SettingsMgr;

class CInteractivePlaybackControl : public QObject, public AS_CellIteratorObserverInterface
{
    Q_OBJECT
public:
    // The hand-over between the frame timer and the idle timer.
    enum State { kShowing = 0, kReady = 1, kFramePending = 2 };

    // A child of the application; reads the rate preferences, observes the
    // global cell iterator and answers commands as a registered target.
    CInteractivePlaybackControl(QObject* application, SPO_SettingsMgr* settings);
    // Writes the rate preferences back.
    ~CInteractivePlaybackControl() override;

    // fps is at least 1.
    void ChangeSpeed(int fps);
    // Restarts the clock at the iterator's current frame.
    void SnapshotTime();
    // With skip frames, the frame the elapsed time asks for (while a sound
    // plays, the one it will be in at the next tick); else the snapshot
    // frame.
    int GetNextFrame() const;
    // Seconds since the snapshot: on the sound's position while the sound
    // of playback plays, else on the clock.
    double GetElapsedSeconds() const;
    // The same at the next tick of the frame timer, when what is worked out
    // now shows; now without a sound.
    double SecondsAtNextTick() const;
    // Frames shown since the last play, and, with skip frames, those the
    // clock passed without showing them: every frame due before the one due
    // now (which may still be on its way) that was not shown, however long
    // one frame took, counted up to the stop.
    int GetFramesShown() const { return m_framesShown; }
    int GetFramesSkipped() const;

    void OnUpdateCellIterator(AS_CellIteratorObserverData const& data) override;

    bool IsPlaying() const { return m_playing; }
    bool IsLooping() const { return m_loop; }
    bool IsSkippingFrames() const { return m_skipFrames; }
    int GetState() const { return m_state; }
    int GetCurrentRate() const { return m_currentRate; }
    int GetChosenRate() const { return m_chosenRate; }
    bool UsesProjectRate() const { return m_useProjectRate; }
    QTimer* GetFrameTimer() const { return m_frameTimer; }
    QTimer* GetIdleTimer() const { return m_idleTimer; }

public Q_SLOTS:
    void OnPlay();
    void OnStop();
    void OnPlayStop();
    void OnNextFrame();
    void OnPrevFrame();
    void OnGoToStart();
    void OnGoToEnd();
    void OnLoop();
    void OnSkipFrame();
    void On1FPS();
    void On2FPS();
    void On12FPS();
    void On24FPS();
    void On30FPS();
    void OnCurrentFPS();

    void OnUpdatePlay(GUT_CmdUI* cmd);
    void OnUpdateStop(GUT_CmdUI* cmd);
    void OnUpdatePlayStop(GUT_CmdUI* cmd);
    void OnUpdateNextFrame(GUT_CmdUI* cmd);
    void OnUpdatePrevFrame(GUT_CmdUI* cmd);
    void OnUpdateGoToStart(GUT_CmdUI* cmd);
    void OnUpdateGoToEnd(GUT_CmdUI* cmd);
    void OnUpdateLoop(GUT_CmdUI* cmd);
    void OnUpdateSkipFrame(GUT_CmdUI* cmd);
    void OnUpdate1FPS(GUT_CmdUI* cmd);
    void OnUpdate2FPS(GUT_CmdUI* cmd);
    void OnUpdate12FPS(GUT_CmdUI* cmd);
    void OnUpdate24FPS(GUT_CmdUI* cmd);
    void OnUpdate30FPS(GUT_CmdUI* cmd);
    void OnUpdateCurrentFPS(GUT_CmdUI* cmd);

    // Timer slots only.
    void OnTimeOut();
    void OnIdle();

private:
    int StartFrame() const;
    int EndFrame() const;
    bool HasRange() const { return StartFrame() < EndFrame(); }
    void ChooseRate(int fps);
    void UpdateRate(GUT_CmdUI* cmd, int fps) const;
    // Moves the iterator to frame, the selection with it unless kept apart,
    // and tells the other observers (kinds 1, then kind).
    void StepTo(int frame);
    void Notify(int kind);
    void Halt();
    // The frame may be shown: its time has come (while a sound plays) and
    // the camera view can show it at once; with skip frames it may become
    // an earlier frame that can. False: nothing new to show yet.
    bool MayShow(int& frame);

    bool m_loop = false;
    bool m_playing = false;
    QTimer* m_frameTimer;
    QTimer* m_idleTimer;
    int m_state = kFramePending;
    int m_nextFrame = 0;
    SPO_SettingsMgr* m_settings; // not owned
    bool m_skipFrames = false;
    QElapsedTimer m_clock;
    int m_currentRate = 24;
    int m_snapshotFrame = 0;
    // The sound's position at the snapshot, -1 while no sound played then.
    mutable double m_soundAtSnapshot = -1.0;
    // The sound's position at the last tick of the frame timer, -1 without.
    double m_soundAtTick = -1.0;
    // From the last play to now, or to the stop.
    QElapsedTimer m_runClock;
    qint64 m_runMs = 0;
    int m_framesShown = 0;
    bool m_useProjectRate = true;
    int m_chosenRate = 24;
};
