// The timeline's sound: the scene's clips start with playback, follow its
// frames and ticks, and sound under the marker while it is dragged. The
// players go to recording outputs; nothing needs a sound device.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "AS_TestSoundClip.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "MMX_SoundBufferDesc.h"
#include "MMX_SoundOutput.h"
#include "MMX_SoundPlayer.h"
#include "MMX_TestWave.h"
#include "PR_TestStore.h"
#include "SPO_SettingsMgr.h"
#include "TL_DragSelector.h"
#include "TL_FakeWindow.h"
#include "TL_PallixTimeline.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace {

class SoundSplitter : public TL_SplitterWindowImplementation
{
public:
    TL_BasicWindowImplementation* CreateBasicWindowImplementation() override
    {
        return new FakeWindowImplementation;
    }
    void SetVisible(bool) override {}
    void ShowBasicWindow(int, bool) override {}
};

// What every output of one test was handed, kept beyond the outputs.
struct SoundHeard
{
    std::atomic<int> outputs{0};
    std::atomic<long> frames{0};
    std::atomic<long> loud{0};
};

class HeardOutput : public MMX_ClockSoundOutput
{
public:
    explicit HeardOutput(std::shared_ptr<SoundHeard> heard) : m_heard(std::move(heard))
    {
        ++m_heard->outputs;
    }

protected:
    void Played(const std::int16_t* frames, unsigned long count) override
    {
        long loud = 0;
        for (unsigned long i = 0; i < 2 * count; ++i)
            loud += frames[i] != 0 ? 1 : 0;
        m_heard->frames += static_cast<long>(count);
        m_heard->loud += loud;
    }

private:
    std::shared_ptr<SoundHeard> m_heard;
};

template <class Done> bool SoundWaitFor(Done done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A bound timeline over a scene with a drawing and a voice clip on frames
// 5 to 15 (12 frames a second).
class TimelineSound : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        m_project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::s_pAS = &m_project;
        CDopeSheetObj* scene = m_project.GetCurrentDopeSheet();
        scene->AddLevel(AS_VectorGraphicLevelObj::BuildLevel(UT_String("A"), scene->GetNextLevelId()));
        if (WithSound()) {
            AS_SoundLevel* level = AS_SoundLevel::BuildLevel(UT_String("Voice"), scene->GetNextLevelId());
            scene->AddLevel(level);
            AS_ImportTestClip(m_project, *level, 5, 15, 10.0f / 12.0f);
        }
        m_project.SetCurrentDopeSheet(scene->GetDopeSheetId());
        m_settings = std::make_unique<SPO_SettingsMgr>(&m_project);
        AS_GlobalCellIteratorObservable.SetCurrentFrame(0);
        m_timeline = std::make_unique<TL_PallixTimeline>(new SoundSplitter);
        m_timeline->SetSoundOutputFactory([heard = m_heard] { return new HeardOutput(heard); });
        m_timeline->ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, m_settings.get());
    }
    void TearDown() override
    {
        m_timeline->ConnectToDataSet(nullptr, nullptr, nullptr);
        m_timeline.reset();
        CAnimationSetObj::s_pAS = nullptr;
        PR_TestStore::TearDown();
    }
    virtual bool WithSound() const { return true; }

    // The program's position moved without the timeline, then announced.
    static void ProgramMoves(int frame, int kind)
    {
        AS_GlobalCellIteratorObservable.SetCurrentFrame(frame);
        AS_CellIteratorObserverData data;
        data.kind = static_cast<AS_DopeSheetUpdateData::enNotifKind>(kind);
        AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, data);
    }
    void Notice(int subject, int kind)
    {
        AS_DopeSheetUpdateData data;
        data.scene = m_project.GetCurrentDopeSheet();
        data.subject = subject;
        data.kind = static_cast<AS_DopeSheetUpdateData::enNotifKind>(kind);
        m_timeline->OnUpdateDopeSheetObj(data);
    }

    CAnimationSetObj m_project;
    std::unique_ptr<SPO_SettingsMgr> m_settings;
    std::shared_ptr<SoundHeard> m_heard = std::make_shared<SoundHeard>();
    std::unique_ptr<TL_PallixTimeline> m_timeline;
};

class TimelineSilentScene : public TimelineSound
{
protected:
    bool WithSound() const override { return false; }
};

} // namespace

// Playback's sound starts with the first frame shown, follows the ticks
// with the marker, and ends with playback.
TEST_F(TimelineSound, playback_starts_the_scenes_sound_at_the_first_frame_and_follows_the_ticks)
{
    TL_PallixTimeline& timeline = *m_timeline;
    timeline.OnPlayForward();
    EXPECT_TRUE(timeline.IsPlayStartPending());
    EXPECT_EQ(timeline.GetPlaybackPlayer(), nullptr) << "the player waits for the first frame";
    EXPECT_EQ(m_heard->outputs, 0);

    ProgramMoves(1, AS_CellIteratorObserverData::ePlaybackJump);
    ASSERT_NE(timeline.GetPlaybackPlayer(), nullptr);
    EXPECT_FALSE(timeline.IsPlayStartPending());
    EXPECT_TRUE(timeline.GetPlaybackPlayer()->IsPlaying());
    EXPECT_EQ(m_heard->outputs, 1);
    ASSERT_TRUE(SoundWaitFor([&] { return m_heard->frames > 0; }));
    EXPECT_EQ(m_heard->loud, 0) << "nothing sounds before frame 5";

    // Ticks of the playback clock: the clip sounds from frame 5, the marker
    // shows each frame.
    for (int frame = 2; frame <= 8; ++frame)
        ProgramMoves(frame, AS_CellIteratorObserverData::ePlaybackTick);
    EXPECT_EQ(timeline.GetTracksView()->GetCurrentFrame(), 8);
    EXPECT_TRUE(SoundWaitFor([&] { return m_heard->loud > 0; }));

    timeline.OnStopPlayback();
    EXPECT_EQ(timeline.GetPlaybackPlayer(), nullptr);
    ProgramMoves(9, AS_CellIteratorObserverData::eFrameChanged);
    EXPECT_EQ(m_heard->outputs, 1) << "no frame after playback starts a player";
}

// Stopped before any frame was shown, playback leaves nothing that the next
// frame change would play; a second start drops what the first prepared.
TEST_F(TimelineSound, playback_stopped_before_its_first_frame_leaves_no_sound_behind)
{
    TL_PallixTimeline& timeline = *m_timeline;
    timeline.OnPlayForward();
    timeline.OnStopPlayback();
    EXPECT_FALSE(timeline.IsPlayStartPending());
    timeline.SetCurrentFrame(3, true);
    ProgramMoves(6, AS_CellIteratorObserverData::eFrameChanged);
    EXPECT_EQ(timeline.GetPlaybackPlayer(), nullptr);
    EXPECT_EQ(m_heard->outputs, 0);

    timeline.OnPlayForward();
    timeline.OnPlayForward();
    ProgramMoves(7, AS_CellIteratorObserverData::ePlaybackJump);
    EXPECT_EQ(m_heard->outputs, 1);
    // A start while a player still plays replaces it.
    timeline.OnPlayForward();
    EXPECT_EQ(timeline.GetPlaybackPlayer(), nullptr);
    EXPECT_TRUE(timeline.IsPlayStartPending());
}

// Dragging the marker plays one frame's sound per frame shown; after the
// drag moves are silent, and the player stays for the next drag.
TEST_F(TimelineSound, dragging_the_marker_scrubs_the_frames_it_crosses)
{
    TL_PallixTimeline& timeline = *m_timeline;
    timeline.SetCurrentFrame(8, true);
    EXPECT_EQ(m_heard->outputs, 0) << "no scrub sound without a drag";
    timeline.OnNotified(nullptr, TL_DragSelector::kDragStarted);
    ASSERT_NE(timeline.GetScrubPlayer(), nullptr);
    EXPECT_TRUE(timeline.IsDraggingCurrentFrame());
    EXPECT_EQ(m_heard->frames, 22050 / 12) << "one frame of sound at 12 frames a second";
    EXPECT_GT(m_heard->loud, 0);
    timeline.SetCurrentFrame(9, true);
    EXPECT_EQ(m_heard->frames, 2 * (22050 / 12));
    timeline.OnNotified(nullptr, TL_DragSelector::kDragEnded);
    EXPECT_FALSE(timeline.IsDraggingCurrentFrame());
    const long heard = m_heard->frames;
    timeline.SetCurrentFrame(10, true);
    EXPECT_EQ(m_heard->frames, heard);
    EXPECT_NE(timeline.GetScrubPlayer(), nullptr);
    timeline.StartDragCurrentFrame();
    timeline.StopDragCurrentFrame();
    EXPECT_EQ(m_heard->outputs, 1) << "the next drag uses the same player";

    // Unbound, the timeline keeps no sound of the project it left.
    timeline.OnPlayForward();
    m_timeline->ConnectToDataSet(nullptr, nullptr, nullptr);
    EXPECT_EQ(timeline.GetScrubPlayer(), nullptr);
    EXPECT_FALSE(timeline.IsPlayStartPending());
}

// Either toggle off and a drag makes no sound; sound playback off also
// leaves playback silent.
TEST_F(TimelineSound, the_toggles_silence_scrubbing_and_playback)
{
    TL_PallixTimeline& timeline = *m_timeline;
    timeline.SetCurrentFrame(8, true);
    timeline.OnSoundScrubbing();
    timeline.StartDragCurrentFrame();
    EXPECT_FALSE(timeline.IsDraggingCurrentFrame());
    EXPECT_EQ(timeline.GetScrubPlayer(), nullptr);
    timeline.StopDragCurrentFrame();

    timeline.OnSoundScrubbing();
    timeline.OnSoundPlayback();
    timeline.StartDragCurrentFrame();
    timeline.SetCurrentFrame(9, true);
    EXPECT_EQ(timeline.GetScrubPlayer(), nullptr) << "no scrubbing without playback sound";
    timeline.StopDragCurrentFrame();
    timeline.OnPlayForward();
    EXPECT_FALSE(timeline.IsPlayStartPending());
    ProgramMoves(10, AS_CellIteratorObserverData::ePlaybackJump);
    timeline.OnStopPlayback();
    EXPECT_EQ(m_heard->outputs, 0);
    EXPECT_EQ(m_heard->frames, 0);
}

// The scene notices that change what is heard rebuild the scrub player at
// once; others leave it.
TEST_F(TimelineSound, scene_notices_rebuild_the_scrub_sound_as_their_subject_asks)
{
    using Data = AS_DopeSheetUpdateData;
    struct Case
    {
        int subject, kind;
        bool rebuilt;
    };
    for (const Case& c :
         {Case{Data::eSceneSubject, Data::eCurrentDopeSheetChanged, true},
          Case{Data::eSceneSubject, Data::eBeforeCurrentDopeSheetChanged, false},
          Case{Data::eLevelSubject, Data::eLevelShownOrHidden, true},
          Case{Data::eLevelSubject, Data::eLevelNameChanged, false},
          Case{Data::eTimingSubject, Data::eTimingChanged, true},
          Case{Data::eTimingSubject, Data::eCellNoteChanged, false},
          Case{Data::eProjectSettingsSubject, 0, true}, Case{Data::eDrawingSubject, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.subject) + "/" + std::to_string(c.kind));
        m_timeline->StartDragCurrentFrame();
        m_timeline->StopDragCurrentFrame();
        ASSERT_NE(m_timeline->GetScrubPlayer(), nullptr);
        const int before = m_heard->outputs;
        Notice(c.subject, c.kind);
        EXPECT_NE(m_timeline->GetScrubPlayer(), nullptr);
        EXPECT_EQ(m_heard->outputs, before + (c.rebuilt ? 1 : 0));
    }
    // The switch to the scene mode announces a change of scene.
    const int before = m_heard->outputs;
    m_timeline->OnSceneModeSwitch();
    EXPECT_EQ(m_heard->outputs, before + 1);
}

// A scene without sound has no player at all; playback and drags still work.
TEST_F(TimelineSilentScene, a_scene_without_sound_plays_and_scrubs_without_a_player)
{
    TL_PallixTimeline& timeline = *m_timeline;
    timeline.OnPlayForward();
    EXPECT_FALSE(timeline.IsPlayStartPending());
    ProgramMoves(2, AS_CellIteratorObserverData::ePlaybackJump);
    EXPECT_EQ(timeline.GetPlaybackPlayer(), nullptr);
    timeline.OnStopPlayback();
    timeline.StartDragCurrentFrame();
    EXPECT_FALSE(timeline.IsDraggingCurrentFrame());
    timeline.SetCurrentFrame(4, true);
    EXPECT_EQ(timeline.GetTracksView()->GetCurrentFrame(), 4);
    timeline.StopDragCurrentFrame();
    Notice(AS_DopeSheetUpdateData::eSceneSubject, AS_DopeSheetUpdateData::eCurrentDopeSheetChanged);
    EXPECT_EQ(timeline.GetScrubPlayer(), nullptr);
    EXPECT_EQ(m_heard->outputs, 0);
}
