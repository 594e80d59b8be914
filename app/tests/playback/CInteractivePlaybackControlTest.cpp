// Interactive playback driven tick by tick: the frame timer's tick and the
// idle step are called as the timers would call them, so every case is
// exact whatever the machine's speed.

#include "CInteractivePlaybackControl.h"

#include "AS_CellIteratorObservable.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "PR_TestStore.h"
#include "SPO_SettingsMgr.h"
#include "UT_LoadString.h"
#include "UserSettings.h"
#include "XRV_PlaybackFrames.h"
#include "XRV_TestApplicationLink.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

// Keeps one entry per notification in two parallel vectors, the kind and the current frame at that
// moment. It observes from construction to destruction, so a test chooses what is recorded by
// where it declares the recorder.
class KindRecorder : public AS_CellIteratorObserverInterface
{
public:
    KindRecorder() { AS_GlobalCellIteratorObservable.AddObserver(this); }
    ~KindRecorder() override { AS_GlobalCellIteratorObservable.RemoveObserver(this); }
    void OnUpdateCellIterator(AS_CellIteratorObserverData const& data) override
    {
        kinds.push_back(data.kind);
        // The frame is read from the observable during the notification, not from the data, so it
        // shows where the position stood when observers were told.
        frames.push_back(AS_GlobalCellIteratorObservable.GetCurrentFrame());
        EXPECT_EQ(data.value, -1);
    }
    std::vector<int> kinds;
    std::vector<int> frames;
};

// A scene whose drawing element exposes frames 0 to 9, current at frame 0;
// playback range 0 to 5.
class Playback : public PR_TestStore
{
protected:
    // The project is made current before anything is built on it, and the level must be in the
    // scene before its row can be looked up. MoveTo needs that row, so it comes after.
    void SetUp() override
    {
        PR_TestStore::SetUp();
        m_project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&m_project);
        CDopeSheetObj* scene = m_project.GetCurrentDopeSheet();
        auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("D"), scene->GetNextLevelId());
        scene->AddLevel(level);
        level->SetCellDrawingId(level->CreateDrawing(), 0, 10);
        m_row =
            scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, level->GetLevelId());
        MoveTo(0);
        m_settings = std::make_unique<SPO_SettingsMgr>(&m_project);
        m_settings->SetPlaybackFreeRange(true);
        SetRange(0, 5);
    }
    // The control holds a raw pointer to the settings, so it goes first. The current project is
    // then cleared because m_project dies with the fixture and the global pointer would outlive
    // it.
    void TearDown() override
    {
        m_control.reset();
        m_settings.reset();
        CAnimationSetObj::MakeCurrent(nullptr);
        PR_TestStore::TearDown();
    }

    // Both ends belong to the range: SetRange(1, 3) plays frames 1, 2 and 3, and equal ends count
    // as an empty range.
    void SetRange(int start, int end)
    {
        m_settings->SetPlaybackStartFrame(start);
        m_settings->SetPlaybackEndFrame(end);
    }
    // Moves the position and the one-cell selection together and notifies nobody. A test that
    // wants observers to learn of the move calls UpdateAllObserver itself.
    void MoveTo(int frame)
    {
        AS_GlobalCellIteratorObservable.SetCurrentPos(frame, m_row);
        AS_GlobalCellIteratorObservable.SetSelection(frame, m_row, frame, m_row);
    }
    // Built at the first call, so a test can set up the project, the range or the preferences
    // beforehand. After m_control.reset() the next call builds a new control, which reads the
    // preferences again.
    CInteractivePlaybackControl& Control()
    {
        if (!m_control)
            m_control = std::make_unique<CInteractivePlaybackControl>(nullptr, m_settings.get());
        return *m_control;
    }
    // One frame shown and the next one worked out.
    void Step()
    {
        // The tick comes first because starting to play already leaves a frame pending. The tick
        // shows it, and the idle step then makes the next one pending or ends the run.
        Control().OnTimeOut();
        Control().OnIdle();
    }
    // Playback driven by hand alone, while the test waits on the clock.
    void StopTimers()
    {
        // QTest::qWait runs the event loop, so timers left active would fire during the wait and
        // add ticks the test did not ask for.
        Control().GetFrameTimer()->stop();
        Control().GetIdleTimer()->stop();
    }
    int Frame() const { return AS_GlobalCellIteratorObservable.GetCurrentFrame(); }
    // Until playback has shown a frame (5 s at most).
    void WaitForAFrame()
    {
        // The wait keeps the event loop running, which lets the control's own timers drive
        // playback. It gives up without failing, so callers check the number of frames shown
        // themselves.
        for (int i = 0; i < 500 && Control().GetFramesShown() == 0; ++i)
            QTest::qWait(10);
    }
    static int WrittenSetting(char const* entry)
    {
        // The default of -99 is none of the values the tests expect, so an entry that was never
        // written cannot pass for a stored 0.
        return PL_ReadUserSetting(UserSettings::kUser, UT_String(), UT_String("InteractivePlayback"),
                                  UT_String(entry), -99);
    }
    static void WriteSetting(char const* entry, int value)
    {
        PL_WriteUserSetting(UserSettings::kUser, UT_String(), UT_String("InteractivePlayback"),
                            UT_String(entry), value);
    }

    // Stands in for the application: calls logs the starts and stops, frames may point to a source
    // of pictures, and soundTime is the sound's clock in seconds, negative while no sound plays.
    XRV_TestApplicationLink m_link;
    CAnimationSetObj m_project;
    AS_COVisIdx m_row;
    std::unique_ptr<SPO_SettingsMgr> m_settings;
    std::unique_ptr<CInteractivePlaybackControl> m_control;
};

// A rate command paired with the timer interval expected from it, in milliseconds.
struct RateCase
{
    void (CInteractivePlaybackControl::*choose)();
    int interval;
};

TEST_F(Playback, the_frame_timer_interval_is_a_second_divided_by_the_rate)
{
    // Intervals are whole milliseconds with the fraction dropped: 1000 / 24 is 41.67 and gives 41,
    // 1000 / 12 is 83.33 and gives 83.
    RateCase const cases[] = {{&CInteractivePlaybackControl::On24FPS, 41},
                              {&CInteractivePlaybackControl::On30FPS, 33},
                              {&CInteractivePlaybackControl::On12FPS, 83},
                              {&CInteractivePlaybackControl::On2FPS, 500},
                              {&CInteractivePlaybackControl::On1FPS, 1000}};
    for (RateCase const& rate : cases) {
        (Control().*rate.choose)();
        Control().OnPlay();
        EXPECT_EQ(Control().GetFrameTimer()->interval(), rate.interval);
        EXPECT_TRUE(Control().GetFrameTimer()->isActive());
        // A Qt timer with interval 0 fires whenever the event loop has no other events to handle,
        // so the next frame is worked out as soon as there is time.
        EXPECT_EQ(Control().GetIdleTimer()->interval(), 0);
        Control().OnStop();
    }
}

TEST_F(Playback, rates_of_zero_or_less_read_from_the_project_or_the_preferences_play_at_one_frame_a_second)
{
    // A project rate of 0 would make the interval a division by zero. It is raised to 1, hence
    // 1000 ms.
    m_project.SettingsChanged(0, 640, 480);
    Control().OnCurrentFPS();
    Control().OnPlay();
    EXPECT_EQ(Control().GetFrameTimer()->interval(), 1000);
    Control().OnStop();
    // The control writes its rate back when destroyed, so it has to go before the settings below
    // are written, or it would overwrite them. The next Control() then reads the new values.
    m_control.reset();

    WriteSetting("frameRate", -5);
    // With this at 0 the stored rate counts instead of the project's, so the -5 is really the
    // value being corrected to 1.
    WriteSetting("useASFPS", 0);
    EXPECT_EQ(Control().GetChosenRate(), 1);
    Control().OnPlay();
    EXPECT_EQ(Control().GetFrameTimer()->interval(), 1000);
}

TEST_F(Playback, playing_from_the_end_frame_starts_at_the_start_frame)
{
    SetRange(2, 5);
    // With the range 2 to 5, these are the end frame itself, a frame past it and a frame before
    // the start. All three begin at 2, while frame 3, inside the range, is kept further down.
    for (int const current : {5, 7, 0}) {
        MoveTo(current);
        Control().OnPlay();
        Control().OnTimeOut();
        EXPECT_EQ(Frame(), 2) << current;
        Control().OnStop();
    }
    MoveTo(3);
    Control().OnPlay();
    Control().OnTimeOut();
    EXPECT_EQ(Frame(), 3);
}

TEST_F(Playback, without_loop_playback_shows_every_frame_once_then_stops_on_the_end_frame)
{
    KindRecorder recorder;
    Control().OnPlay();
    EXPECT_EQ(Control().GetState(), CInteractivePlaybackControl::kFramePending);
    // Six steps are enough: the sixth shows frame 5 and its idle step finds nothing after it and
    // stops. The limit of 8 only keeps a playback that fails to stop from looping forever.
    for (int i = 0; i < 8 && Control().IsPlaying(); ++i)
        Step();
    EXPECT_FALSE(Control().IsPlaying());
    EXPECT_EQ(Frame(), 5);
    // One 3 for each of the six frames shown by a tick, then a 1 and a 5 as playback stops, both
    // sent while frame 5 is current.
    EXPECT_EQ(recorder.kinds, (std::vector<int>{3, 3, 3, 3, 3, 3, 1, 5}));
    EXPECT_EQ(recorder.frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 5, 5}));
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetTopFrame(), 5);
    EXPECT_FALSE(Control().GetFrameTimer()->isActive());
    EXPECT_FALSE(Control().GetIdleTimer()->isActive());
    EXPECT_EQ(m_link.calls, (std::vector<std::string>{"start", "stop"}));
}

TEST_F(Playback, a_tick_before_the_idle_step_is_lost_rather_than_queued)
{
    KindRecorder recorder;
    Control().OnPlay();
    Control().OnTimeOut();
    // The first tick showed frame 0 and left nothing pending, so these two have nothing to show
    // and leave no trace.
    Control().OnTimeOut();
    Control().OnTimeOut();
    EXPECT_EQ(recorder.kinds.size(), 1u);
    EXPECT_EQ(Control().GetState(), CInteractivePlaybackControl::kReady);
    Control().OnIdle();
    // A second idle step while frame 1 is still pending does not move on to frame 2; the next tick
    // shows 1.
    Control().OnIdle();
    Control().OnTimeOut();
    EXPECT_EQ(recorder.frames, (std::vector<int>{0, 1}));
}

TEST_F(Playback, with_loop_playback_wraps_from_the_end_frame_to_the_start_frame)
{
    SetRange(1, 3);
    MoveTo(1);
    Control().OnLoop();
    Control().OnPlay();
    std::vector<int> shown;
    // Seven steps cover the three-frame range twice and enter it a third time, so the wrap is seen
    // more than once.
    for (int i = 0; i < 7; ++i) {
        Step();
        shown.push_back(Frame());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_TRUE(Control().IsPlaying());
}

TEST_F(Playback, with_loop_and_skip_frames_passing_the_end_jumps_to_the_start_and_restarts_the_clock)
{
    SetRange(0, 3);
    Control().OnLoop();
    Control().OnSkipFrame();
    Control().On30FPS();
    Control().OnPlay();
    StopTimers();
    Control().OnTimeOut();
    // 250 ms at 30 fps is 7.5 frames. Counting on round the four-frame range would give 7 % 4 = 3,
    // so landing on 0 shows that playback jumps to the start instead of keeping the remainder.
    QTest::qWait(250); // about 7 frames at 30 fps: past the end frame
    Control().OnIdle();
    Control().OnTimeOut();
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Control().GetNextFrame(), 0) << "the clock restarted at the start frame";
}

TEST_F(Playback, skip_frames_chooses_the_frame_by_elapsed_time)
{
    // At 24 fps frame 100 is more than four seconds away, so a wait that runs long cannot reach
    // the end and stop the run.
    SetRange(0, 100);
    Control().OnSkipFrame();
    Control().On24FPS();
    Control().OnPlay();
    StopTimers();
    Control().OnTimeOut();
    QTest::qWait(200);
    Control().OnIdle();
    Control().OnTimeOut();
    // Only a lower bound can be checked, because the wait may last longer than asked on a busy
    // machine.
    EXPECT_GE(Frame(), 4); // 200 ms at 24 fps: 4.8 frames, at least
}

// A frame that takes its time to draw.
class SlowFrame : public AS_CellIteratorObserverInterface
{
public:
    explicit SlowFrame(int ms) : m_ms(ms) { AS_GlobalCellIteratorObservable.AddObserver(this); }
    ~SlowFrame() override { AS_GlobalCellIteratorObservable.RemoveObserver(this); }
    void OnUpdateCellIterator(AS_CellIteratorObserverData const& data) override
    {
        // Only playback's own ticks are slowed; the notifications sent when playback stops pass at
        // full speed and add nothing to the elapsed time.
        if (data.kind == AS_CellIteratorObserverData::ePlaybackTick)
            QTest::qSleep(m_ms);
    }

private:
    int m_ms;
};

// Frames the clock passes while one frame draws are skipped and counted,
// even when that frame outlasts the whole run; without skip frames playback
// slows down and skips nothing.
TEST_F(Playback, frames_passed_while_a_slow_frame_draws_are_counted_as_skipped_up_to_the_stop)
{
    SetRange(0, 100);
    Control().On24FPS();
    Control().OnSkipFrame();
    {
        SlowFrame slow(400);
        QElapsedTimer run;
        // Started before OnPlay and read after OnStop, so the time measured is never shorter than
        // the run itself and the upper bound below holds on any machine.
        run.start();
        Control().OnPlay();
        WaitForAFrame(); // each takes 400 ms, nearly 10 frames at 24 fps
        Control().OnStop();
        const auto due = static_cast<int>(run.elapsed() * 24 / 1000);
        EXPECT_GE(Control().GetFramesShown(), 1);
        // With frame 0 shown and the clock at 9.6, frames 1 to 8 have passed for certain; the
        // bound leaves the frame at the edge out of it.
        EXPECT_GE(Control().GetFramesSkipped(), 8) << "at least 400 ms at 24 fps: 9.6 frames";
        // The extra one is the frame shown at time zero. After 410 ms, for example, due is 9 and
        // the frames 0 to 9 make ten.
        EXPECT_LE(Control().GetFramesShown() + Control().GetFramesSkipped(), due + 1);
    }
    // A fresh run counts from nothing; no frame is slow now.
    Control().OnPlay();
    EXPECT_EQ(Control().GetFramesShown(), 0);
    Control().OnStop();
    EXPECT_EQ(Control().GetFramesSkipped(), 0);

    // The command is a toggle, so this second call turns skipping off again. The assertion makes
    // sure of it before the counts below are trusted to mean anything.
    Control().OnSkipFrame();
    ASSERT_FALSE(Control().IsSkippingFrames());
    // 100 ms is more than two intervals of 41 ms, enough for frames to be skipped if skipping were
    // still on.
    SlowFrame slow(100);
    Control().OnPlay();
    WaitForAFrame();
    Control().OnStop();
    EXPECT_GE(Control().GetFramesShown(), 1);
    EXPECT_EQ(Control().GetFramesSkipped(), 0);
}

TEST_F(Playback, a_move_by_someone_else_stops_playback_where_it_is_without_notifying)
{
    Control().OnPlay();
    Step();
    Step();
    // Created after the two steps, so it hears only what follows: the single 1 expected below is
    // the click's own notification, and playback adds none while stopping.
    KindRecorder recorder;
    MoveTo(7); // a click in the timeline
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, AS_CellIteratorObserverData());
    EXPECT_FALSE(Control().IsPlaying());
    EXPECT_EQ(Control().GetState(), CInteractivePlaybackControl::kFramePending);
    EXPECT_FALSE(Control().GetFrameTimer()->isActive());
    // Playback leaves the position where the click put it and does not go back to the frame it was
    // showing.
    EXPECT_EQ(Frame(), 7);
    EXPECT_EQ(recorder.kinds, (std::vector<int>{1}));
    EXPECT_EQ(m_link.calls, (std::vector<std::string>{"start", "stop"}));
    // Once stopped, a further notification must not log a second stop: the link gets one stop for
    // each start.
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, AS_CellIteratorObserverData());
    EXPECT_EQ(m_link.calls.size(), 2u);
}

TEST_F(Playback, a_rate_chosen_while_stopped_starts_no_timer_and_applies_at_the_next_play)
{
    // 25 fps gives 40 ms, an interval that neither 12 nor 30 fps produces, so seeing 40 proves
    // that the project's rate is in use.
    m_project.SettingsChanged(25, 640, 480);
    Control().On12FPS();
    EXPECT_FALSE(Control().GetFrameTimer()->isActive());
    EXPECT_EQ(Control().GetCurrentRate(), 12);
    Control().OnPlay();
    EXPECT_EQ(Control().GetFrameTimer()->interval(), 83);
    Control().OnStop();
    Control().OnCurrentFPS();
    Control().OnPlay();
    EXPECT_EQ(Control().GetFrameTimer()->interval(), 40);
    Control().On30FPS();
    EXPECT_EQ(Control().GetFrameTimer()->interval(), 33) << "a rate chosen while playing applies at once";
}

TEST_F(Playback, stepping_moves_within_the_range_and_always_notifies)
{
    SetRange(1, 5);
    KindRecorder recorder;
    MoveTo(5);
    // Already on the end frame, so the position stays, yet observers are still told. OnPrevFrame
    // on the start frame behaves the same way.
    Control().OnNextFrame();
    EXPECT_EQ(Frame(), 5);
    Control().OnPrevFrame();
    EXPECT_EQ(Frame(), 4);
    Control().OnGoToStart();
    EXPECT_EQ(Frame(), 1);
    Control().OnPrevFrame();
    EXPECT_EQ(Frame(), 1);
    Control().OnGoToEnd();
    EXPECT_EQ(Frame(), 5);
    // Five commands, each sending a 1 and then a 4, including the two that did not move.
    EXPECT_EQ(recorder.kinds, (std::vector<int>{1, 4, 1, 4, 1, 4, 1, 4, 1, 4}));
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetTopFrame(), 5);
}

TEST_F(Playback, commands_are_enabled_by_the_range_and_the_running_state)
{
    // Each query gets a new GUT_CmdUI, since the update handlers write into it and an earlier
    // answer could otherwise be taken for the current one.
    GUT_CmdUI play, stop, next, playStop;
    Control().OnUpdatePlay(&play);
    Control().OnUpdateStop(&stop);
    Control().OnUpdatePlayStop(&playStop);
    EXPECT_TRUE(play.IsEnabled());
    EXPECT_FALSE(stop.IsEnabled());
    EXPECT_FALSE(playStop.IsChecked());
    EXPECT_EQ(playStop.GetText(), UT_LoadString("IDS_PLAYPLAYBACK_PLAY"));

    Control().OnPlayStop();
    GUT_CmdUI playing, stopping, toggling;
    Control().OnUpdatePlay(&playing);
    Control().OnUpdateStop(&stopping);
    Control().OnUpdatePlayStop(&toggling);
    EXPECT_FALSE(playing.IsEnabled());
    EXPECT_TRUE(stopping.IsEnabled());
    EXPECT_TRUE(toggling.IsChecked());
    // The toggle is checked while playing but not in menus, where its text changes from play to
    // stop instead.
    EXPECT_FALSE(toggling.IsCheckedInMenus());
    EXPECT_EQ(toggling.GetText(), UT_LoadString("IDS_PLAYPLAYBACK_STOP"));
    Control().OnPlayStop();
    EXPECT_FALSE(Control().IsPlaying());

    // With start and end equal there is nothing to play or step through, so both commands are
    // disabled.
    SetRange(3, 3);
    GUT_CmdUI empty, step;
    Control().OnUpdatePlay(&empty);
    Control().OnUpdateNextFrame(&step);
    EXPECT_FALSE(empty.IsEnabled());
    EXPECT_FALSE(step.IsEnabled());
}

TEST_F(Playback, a_playback_started_on_an_empty_range_stops_at_its_first_idle_step)
{
    SetRange(3, 3);
    // Calling the command directly goes past its disabled state, so the control has to end such a
    // run by itself.
    Control().OnPlay();
    Step();
    EXPECT_FALSE(Control().IsPlaying());
}

TEST_F(Playback, rate_and_option_checks_follow_the_choices)
{
    Control().On12FPS();
    Control().OnLoop();
    GUT_CmdUI twelve, twentyFour, project, loop, skip;
    Control().OnUpdate12FPS(&twelve);
    Control().OnUpdate24FPS(&twentyFour);
    Control().OnUpdateCurrentFPS(&project);
    Control().OnUpdateLoop(&loop);
    Control().OnUpdateSkipFrame(&skip);
    EXPECT_TRUE(twelve.IsChecked());
    EXPECT_FALSE(twentyFour.IsChecked());
    EXPECT_FALSE(project.IsChecked());
    EXPECT_TRUE(loop.IsCheckedInMenus());
    EXPECT_TRUE(skip.IsEnabled());
    EXPECT_FALSE(skip.IsChecked());

    // The project's rate and the fixed rates exclude each other: choosing one clears the check of
    // the other.
    Control().OnCurrentFPS();
    GUT_CmdUI projectAgain, twelveAgain;
    Control().OnUpdateCurrentFPS(&projectAgain);
    Control().OnUpdate12FPS(&twelveAgain);
    EXPECT_TRUE(projectAgain.IsChecked());
    EXPECT_FALSE(twelveAgain.IsChecked());
}

TEST_F(Playback, without_a_project_the_project_rate_keeps_the_chosen_rate)
{
    // Done before the first Control(), so the control is also built without a current project.
    CAnimationSetObj::MakeCurrent(nullptr);
    Control().On2FPS();
    Control().OnCurrentFPS();
    EXPECT_EQ(Control().GetChosenRate(), 2);
    GUT_CmdUI project;
    // A text the handler would never set itself, so finding it afterwards shows that the handler
    // left it alone.
    project.SetText(UT_String("as it was"));
    Control().OnUpdateCurrentFPS(&project);
    EXPECT_FALSE(project.IsEnabled());
    EXPECT_EQ(project.GetText(), UT_String("as it was"));
}

TEST_F(Playback, the_rate_preferences_are_read_at_start_and_written_back_at_the_end)
{
    m_project.SettingsChanged(25, 640, 480);
    EXPECT_EQ(Control().GetChosenRate(), 25) << "the project's rate by default";
    EXPECT_TRUE(Control().UsesProjectRate());
    Control().On30FPS();
    // Destroying the control is what writes the preferences; the Control() call further down
    // builds a second one that reads them. The project still says 25, so a rate of 30 can only
    // come from there.
    m_control.reset();
    EXPECT_EQ(WrittenSetting("frameRate"), 30);
    EXPECT_EQ(WrittenSetting("useASFPS"), 0);
    EXPECT_EQ(Control().GetChosenRate(), 30);
    EXPECT_FALSE(Control().UsesProjectRate());
}

TEST_F(Playback, the_control_is_a_named_command_target)
{
    EXPECT_EQ(Control().objectName(), QStringLiteral("InteractivePlaybackControl"));
    EXPECT_TRUE(GUT_ActionTargetList::GetInstance().IsRegistred(&Control()));
    m_control.reset();
    // The destroyed control can no longer be passed in, so another object carrying the same name
    // is asked about instead.
    QObject stranger;
    stranger.setObjectName(QStringLiteral("InteractivePlaybackControl"));
    EXPECT_FALSE(GUT_ActionTargetList::GetInstance().IsRegistred(&stranger)) << "unregistered at the end";
}

// The camera view's pictures as a test sets them: the frames ready to show,
// and what playback asked for.
class FakePictures : public XRV_PlaybackFrames
{
public:
    void BeginPlayback(int frameShown) override { begun.push_back(frameShown); }
    // Notes the request and draws nothing: a frame becomes ready only when the test puts it in the
    // set.
    void RenderAhead(int playHead, Range const& range) override
    {
        heads.push_back(playHead);
        lastRange = range;
    }
    bool IsFrameReady(int frame) override { return ready.count(frame) > 0; }
    // Searches downwards from upTo and leaves out after itself, which is also the answer when
    // nothing newer is ready. With 0, 2, 3 and 9 ready, after 0 and up to 5 it returns 3; after 3
    // and up to 7 it returns 3 again.
    int LatestReadyFrame(int after, int upTo) override
    {
        for (int frame = upTo; frame > after; --frame)
            if (ready.count(frame) > 0)
                return frame;
        return after;
    }
    void EndPlayback() override { ++ended; }

    std::set<int> ready;
    std::vector<int> begun;
    std::vector<int> heads;
    Range lastRange;
    int ended = 0;
};

TEST_F(Playback, playback_keeps_what_is_shown_until_a_frame_s_picture_is_there_and_draws_ahead)
{
    FakePictures pictures;
    m_link.frames = &pictures;
    Control().OnLoop();
    KindRecorder recorder;
    Control().OnPlay();
    EXPECT_EQ(pictures.begun, std::vector<int>{0}) << "from the frame shown";
    // Without a source of pictures, play leaves a frame pending at once; here the first frame
    // waits until an idle step finds its picture.
    EXPECT_EQ(Control().GetState(), CInteractivePlaybackControl::kReady) << "nothing to show yet";
    ASSERT_FALSE(pictures.heads.empty());
    EXPECT_EQ(pictures.heads.front(), 0) << "drawn ahead from the first frame";
    EXPECT_EQ(pictures.lastRange.start, 0);
    EXPECT_EQ(pictures.lastRange.end, 5);
    EXPECT_TRUE(pictures.lastRange.loop);
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_TRUE(recorder.frames.empty()) << "the frame on screen stays, no frame drawn meanwhile";

    pictures.ready = {0, 1, 2};
    // The first step only makes frame 0 pending in its idle half, the next three show 0, 1 and 2,
    // and the rest wait for frame 3.
    for (int i = 0; i < 6; ++i)
        Step();
    EXPECT_EQ(recorder.frames, (std::vector<int>{0, 1, 2})) << "each frame once its picture is there";
    EXPECT_EQ(pictures.heads.back(), 3) << "drawing ahead of the frame waited for";
    pictures.ready.insert(3);
    // Two steps are needed: the idle half of the first finds the new picture, and the tick of the
    // second shows it.
    Step();
    Step();
    EXPECT_EQ(recorder.frames.back(), 3);
    Control().OnStop();
    EXPECT_EQ(pictures.ended, 1) << "frames not started are no longer drawn";
}

TEST_F(Playback, skipping_frames_shows_the_latest_frame_ready_since_the_one_shown)
{
    SetRange(0, 100);
    FakePictures pictures;
    pictures.ready = {0, 2, 3, 9};
    m_link.frames = &pictures;
    Control().OnSkipFrame();
    Control().On24FPS();
    Control().OnPlay();
    StopTimers();
    Control().OnTimeOut();
    EXPECT_EQ(Frame(), 0);
    // The sound says frame 5 is due: 3 is the latest ready before it.
    m_link.soundTime = 5.2 / 24.0;
    Control().OnIdle();
    Control().OnTimeOut();
    EXPECT_EQ(Frame(), 3);
    // Nothing ready since: the frame stays.
    m_link.soundTime = 7.2 / 24.0;
    // Frames 4 to 7 have no picture, so the latest one ready is still frame 3, already on screen,
    // and nothing becomes pending.
    Control().OnIdle();
    EXPECT_EQ(Control().GetState(), CInteractivePlaybackControl::kReady);
    m_link.soundTime = 9.2 / 24.0;
    Control().OnIdle();
    Control().OnTimeOut();
    EXPECT_EQ(Frame(), 9);
}

TEST_F(Playback, while_a_sound_plays_frame_by_frame_each_frame_waits_for_its_time)
{
    SetRange(0, 10);
    Control().On24FPS();
    Control().OnPlay();
    StopTimers();
    Control().OnTimeOut();
    m_link.soundTime = 0.0; // the sound starts with the first frame
    EXPECT_EQ(Frame(), 0);
    m_link.soundTime = 0.030;
    // 30 ms of sound is 0.72 of a frame, so the idle step leaves nothing pending and the tick
    // after it changes nothing. At 42 ms the sound is 1.008 frames in and frame 1 is let through.
    Control().OnIdle();
    Control().OnTimeOut();
    EXPECT_EQ(Frame(), 0) << "frame 1 is due at 41.7 ms of sound";
    m_link.soundTime = 0.042;
    Control().OnIdle();
    Control().OnTimeOut();
    EXPECT_EQ(Frame(), 1);
    // Without a sound, one frame a tick as before.
    m_link.soundTime = -1.0;
    Control().OnIdle();
    Control().OnTimeOut();
    EXPECT_EQ(Frame(), 2);
}

// A minute of playback with the sound as the clock: the frame timer ticks
// every 41 ms, the idle timer every millisecond; each frame shown is the one
// the sound is in, never one ahead or more than one behind.
TEST_F(Playback, picture_and_sound_keep_within_one_frame_over_a_minute)
{
    // The minute needs about 1440 frames, and the 100 more keep the end of the range out of reach
    // so that no run stops early.
    SetRange(0, 24 * 60 + 100);
    KindRecorder recorder;
    for (bool const skip : {true, false}) {
        // The command toggles, so it is called only when the state differs from the one wanted.
        if (Control().IsSkippingFrames() != skip)
            Control().OnSkipFrame();
        Control().On24FPS();
        MoveTo(0);
        m_link.soundTime = -1.0;
        Control().OnPlay();
        StopTimers();
        // Drops what the previous run and the start of this one recorded, so that the last entry
        // belongs to a frame shown by the ticks below.
        recorder.frames.clear();
        double worstAhead = 0.0;
        double worstBehind = 0.0;
        int shown = 0;
        for (int ms = 0; ms <= 60000; ++ms) {
            // The sound starts with the first frame shown, on a clock a
            // little off the timers: 1.0003 of real time.
            if (ms > 0)
                m_link.soundTime = ms * 1.0003 / 1000.0;
            // 41 ms is 0.984 of a frame at 24 fps, a little less than one, so ticks come often
            // enough to show each frame without skipping.
            if (ms % 41 == 0) {
                std::size_t const before = recorder.frames.size();
                Control().OnTimeOut();
                if (ms == 0)
                    m_link.soundTime = 0.0;
                if (recorder.frames.size() > before) {
                    // The sound's position in frames minus the frame shown: 10.4 with frame 10 on
                    // screen is a lag of 0.4. From 0 up to 1 the frame is the one the sound is in;
                    // below 0 it came early.
                    double const lag = m_link.soundTime * 24.0 - recorder.frames.back();
                    if (std::getenv("H148A_DEBUG") && (lag < 0 || lag >= 1))
                        fprintf(stderr, "skip %d ms %d frame %d lag %f\n", skip, ms, recorder.frames.back(),
                                lag);
                    worstBehind = std::max(worstBehind, lag);
                    worstAhead = std::max(worstAhead, -lag);
                    ++shown;
                }
            }
            Control().OnIdle();
        }
        Control().OnStop();
        // 1416 of the roughly 1440 frames due. Without this bound a playback that showed almost
        // nothing could still pass the two checks on the lag.
        EXPECT_GT(shown, 24 * 59) << (skip ? "skipping" : "frame by frame");
        EXPECT_LE(worstAhead, 0.0) << (skip ? "skipping" : "frame by frame") << ": a frame shown early";
        EXPECT_LT(worstBehind, 1.0) << (skip ? "skipping" : "frame by frame") << ": more than a frame behind";
    }
    m_link.soundTime = -1.0;
}

TEST_F(Playback, passing_the_end_restarts_the_clock_at_the_start_frame)
{
    SetRange(0, 3);
    Control().OnLoop();
    Control().OnSkipFrame();
    Control().On24FPS();
    Control().OnPlay();
    StopTimers();
    Control().OnTimeOut();
    m_link.soundTime = 0.0;
    m_link.soundTime = 3.2 / 24.0;
    Control().OnIdle();
    Control().OnTimeOut();
    EXPECT_EQ(Frame(), 3);
    m_link.soundTime = 4.3 / 24.0;
    // 4.3 frames of sound is past the end frame 3, so this step goes back to frame 0 and time is
    // counted from there. One frame of sound later, at 5.3, frame 1 is due.
    Control().OnIdle();
    Control().OnTimeOut();
    EXPECT_EQ(Frame(), 0) << "round to the start";
    m_link.soundTime = 5.3 / 24.0;
    Control().OnIdle();
    Control().OnTimeOut();
    EXPECT_EQ(Frame(), 1) << "counted from the start frame, not from the end frame shown before";
    m_link.soundTime = -1.0;
}

} // namespace
