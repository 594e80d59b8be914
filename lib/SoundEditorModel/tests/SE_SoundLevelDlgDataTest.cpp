// The sound editor's model limits every edit, tells nobody when the limited
// value is the stored one, and tells its observers what changed.

#include "AS_SoundCol.h"
#include "MMX_EnvelopeDesc.h"
#include "MMX_SoundBufferDesc.h"
#include "PL_FileSpec.h"
#include "SE_TestAsker.h"
#include "SE_TestClips.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

using Bits = std::vector<std::uint32_t>;

// Tests fill clips first and then call Model(), which builds the model over those cells on its
// first call. The spy collects one number per notification, so comparing its list checks both what
// was told and how often.
class SoundEditorModel : public ::testing::Test
{
protected:
    // Clips at frames 0-10 and 20-30, 24 frames a second.
    void TwoClips()
    {
        clips.Add(0, 10);
        clips.Add(20, 30);
    }
    SE_SoundLevelDlgData& Model()
    {
        if (!model) {
            model = std::make_unique<SE_SoundLevelDlgData>(clips.cells, clips.streamed, 24, 0x00FF8040);
            // The spy joins after the constructor has run, so its list starts with the first edit
            // a test makes.
            model->AddObserver(&spy);
        }
        return *model;
    }

    SE_TestClips clips;
    SE_TestSpy spy;
    // Declared last and so destroyed first, while the cells and the spy it was given still exist.
    std::unique_ptr<SE_SoundLevelDlgData> model;
};

TEST_F(SoundEditorModel, zoom_selection_range_and_volume_are_limited_and_unchanged_values_tell_nobody)
{
    TwoClips();
    SE_SoundLevelDlgData& m = Model();
    EXPECT_FLOAT_EQ(m.GetPixelPerSecond(), 960.0f);
    // 2 is lowered to 1, which is the value the model starts with, so the spy stays empty.
    m.SetZoomFactor(2.0f);
    EXPECT_FLOAT_EQ(m.GetZoomFactor(), 1.0f);
    EXPECT_EQ(spy.bits, Bits{});
    m.SetZoomFactor(-1.0f);
    EXPECT_FLOAT_EQ(m.GetZoomFactor(), 0.0f);
    EXPECT_FLOAT_EQ(m.GetPixelPerSecond(), 12.0f);
    // 12 pixels a second at 24 frames a second make half a pixel a frame.
    EXPECT_FLOAT_EQ(m.GetPixelPerFrame(), 0.5f);
    EXPECT_EQ(spy.bits, Bits{64});

    m.SetSelection(1);
    m.SetSelection(1);
    EXPECT_EQ(spy.bits, (Bits{64, 1}));

    float a = -1;
    float b = -1;
    // Markers do not go below 1, so 0 and 0 become 1 and 1. A stop before the start is raised
    // instead: 5 and 3 become 5 and 6.
    m.SetRange(0, 0);
    m.GetRange(a, b);
    EXPECT_EQ(std::pair(a, b), std::pair(1.0f, 1.0f));
    m.SetRange(5, 3);
    m.GetRange(a, b);
    EXPECT_EQ(std::pair(a, b), std::pair(5.0f, 6.0f));
    // This asks for the stored pair, so just the two calls before it add a 128.
    m.SetRange(5, 6);
    EXPECT_EQ(spy.bits, (Bits{64, 1, 128, 128}));
    long fa = 0;
    long fb = 0;
    // Whole frames are cut and not rounded: 2.7 gives 2 and 9.2 gives 9.
    m.SetRange(2.7f, 9.2f);
    m.GetPlaybackRangeSelection(fa, fb);
    EXPECT_EQ(std::pair(fa, fb), std::pair(2L, 9L));

    spy.bits.clear();
    m.SetVolume(0, 12.0f);
    EXPECT_FLOAT_EQ(m.GetVolume(0), 10.0f);
    m.SetVolume(0, -3.0f);
    EXPECT_FLOAT_EQ(m.GetVolume(0), 0.0f);
    m.SetVolume(-1, 5.0f); // no clip: nothing
    EXPECT_EQ(spy.bits, Bits{});
    // The flag belongs to the test's clips and the model writes through to it, so the change shows
    // there at once.
    m.SetStreamed(true);
    EXPECT_TRUE(clips.streamed);
    m.SetScrubbing(true);
    EXPECT_TRUE(m.ScrubbingEnabled());
    EXPECT_EQ(spy.bits, Bits{}) << "volume, streamed and scrubbing tell nobody";
}

TEST_F(SoundEditorModel, clip_indexes_out_of_range_throw_and_an_empty_list_has_no_frames)
{
    SE_SoundLevelDlgData& m = Model();
    // With no clips both ends answer 0 instead of throwing, unlike the calls that take a clip
    // index.
    EXPECT_EQ(m.GetFirstStartFrame(), 0);
    EXPECT_EQ(m.GetLastStopFrame(), 0);
    EXPECT_THROW(m.GetStartFrame(0), std::out_of_range);
    EXPECT_THROW(m.SetStartFrame(-1, 3), std::out_of_range);
    EXPECT_TRUE(m.InsertIsOK(0));
    EXPECT_FALSE(m.InsertIsOK(-1));
}

TEST_F(SoundEditorModel, frames_stop_at_the_neighbours_and_at_the_clips_own_other_end)
{
    TwoClips();
    SE_SoundLevelDlgData& m = Model();
    struct Case
    {
        bool start;
        int clip;
        long wished;
        long limited;
    };
    // The two functions compute without storing, so each case starts from clips 0-10 and 20-30. A
    // start stays between the previous stop and its own stop less one, so 5 becomes 10 and 40
    // becomes 29. A stop stays between its own start plus one and the next start, so -4 becomes 1
    // and 25 becomes 20; the last clip has no upper neighbour and keeps 99.
    for (const Case c :
         {Case{true, 1, 5, 10}, Case{true, 1, 40, 29}, Case{true, 0, -7, 0}, Case{true, 1, 15, 15},
          Case{false, 0, 25, 20}, Case{false, 0, -4, 1}, Case{false, 1, 99, 99}, Case{false, 1, 20, 21}}) {
        EXPECT_EQ(c.start ? m.ClipStartFrame(c.clip, c.wished) : m.ClipStopFrame(c.clip, c.wished), c.limited)
            << (c.start ? "start " : "stop ") << c.clip << " at " << c.wished;
    }
    m.SetStartFrame(1, 5);
    EXPECT_EQ(m.GetStartFrame(1), 10);
    // Just the first entry is compared, since a range marker that follows the edge adds a 128
    // behind it.
    EXPECT_EQ(spy.bits.front(), 8u);
    spy.bits.clear();
    m.SetStartFrame(1, 3); // limited to 10 again: no change
    // The first clip already stops at 10, so this is an unchanged value as well.
    m.SetStopFrame(0, 10);
    EXPECT_EQ(spy.bits, Bits{});
    m.SetStopFrame(0, 99);
    EXPECT_EQ(m.GetStopFrame(0), 10) << "the next clip starts there";
    // A stop frame is not covered by its clip, so 30 is free while 29 is still inside.
    EXPECT_TRUE(m.InsertIsOK(30));
    EXPECT_FALSE(m.InsertIsOK(29));
    EXPECT_FALSE(m.InsertIsOK(10)) << "the second clip starts at 10 now";
}

TEST_F(SoundEditorModel, a_range_marker_follows_a_clip_edge_that_passes_or_leaves_it)
{
    clips.Add(10, 40);
    SE_SoundLevelDlgData& m = Model();
    // Markers count one higher than clip frames: start frame 10 matches marker 11, and 14 matches
    // 15. Moving the start to 14 takes along the marker that sat on the edge (11) and the one it
    // passes (13), while 16 lies beyond and stays.
    for (const auto& [marker, after] :
         {std::pair(11.0f, 15.0f), std::pair(13.0f, 15.0f), std::pair(16.0f, 16.0f)}) {
        // Puts the edge back for the next marker. That may move the range too, so the range is set
        // afterwards and the spy cleared last.
        m.SetStartFrame(0, 10);
        m.SetRange(marker, 50);
        spy.bits.clear();
        m.SetStartFrame(0, 14);
        float a = 0;
        float b = 0;
        m.GetRange(a, b);
        EXPECT_EQ(a, after) << "range start " << marker;
        EXPECT_EQ(b, 50.0f);
        EXPECT_EQ(spy.bits, marker == after ? Bits{8} : (Bits{8, 128}));
    }
    // The stop edge pulls the range stop along too.
    m.SetRange(20, 41);
    // The marker at 41 sits on stop frame 40, so it goes along to 31 when the stop becomes 30.
    m.SetStopFrame(0, 30);
    float a = 0;
    float b = 0;
    m.GetRange(a, b);
    EXPECT_EQ(b, 31.0f);
}

TEST_F(SoundEditorModel, in_and_out_points_stay_inside_the_sound_and_the_out_point_after_the_in_point)
{
    // A sound of 3 seconds played from 0.5 to 2.
    clips.Add(0, 72, 3.0f, 0.5f, 2.0f);
    SE_SoundLevelDlgData& m = Model();
    EXPECT_FLOAT_EQ(m.ClipStartTime(0, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(m.ClipStartTime(0, 2.5f), 0.5f) << "at or after the out point: unchanged";
    EXPECT_FLOAT_EQ(m.ClipStopTime(0, 0.2f), 2.0f) << "before the in point: unchanged";
    EXPECT_FLOAT_EQ(m.ClipStopTime(0, 9.0f), 3.0f) << "lowered to the duration";
    EXPECT_FLOAT_EQ(m.ClipStopTime(0, 0.5f), 2.0f) << "never onto the in point";

    // Each of these would make the two points meet. Both are refused and the old value stays, so
    // nobody is told.
    m.SetStopTime(0, 0.5f);
    m.SetStartTime(0, 2.0f);
    EXPECT_EQ(spy.bits, Bits{});
    EXPECT_GT(m.GetStopTime(0), m.GetStartTime(0));

    // Setting both points slides the window and keeps its length: -0.5 to 1.5 becomes 0 to 2, and
    // 2 to 4 becomes 1 to 3 because the sound ends at 3.
    m.SetStartTimeStopTime(0, -0.5f, 1.5f);
    EXPECT_EQ(std::pair(m.GetStartTime(0), m.GetStopTime(0)), std::pair(0.0f, 2.0f));
    m.SetStartTimeStopTime(0, 2.0f, 4.0f);
    EXPECT_EQ(std::pair(m.GetStartTime(0), m.GetStopTime(0)), std::pair(1.0f, 3.0f));
    m.SetStartTimeStopTime(0, 1.0f, 3.0f);
    m.SetStartTimeStopTime(0, 1.0f, 1.0f); // an empty window is refused
    EXPECT_EQ(spy.bits, (Bits{2, 2}));
    m.SetStopTime(0, 2.5f);
    m.SetStartTime(0, 0.25f);
    // Four entries for the four real changes: two windows, one out point and one in point. The
    // repeated and the empty window added none.
    EXPECT_EQ(spy.bits, (Bits{2, 2, 2, 2}));
}

TEST_F(SoundEditorModel, looping_extends_the_stop_frame_up_to_the_next_clip_and_an_empty_clip_cannot_loop)
{
    // One second of sound is 24 frames.
    clips.Add(0, 24, 1.0f);
    clips.Add(60, 70);
    SE_SoundLevelDlgData& m = Model();
    // Two loops of 24 frames put the stop at 48. Five would need 120, but the next clip starts at
    // 60.
    m.SetLooping(0, 2);
    EXPECT_EQ(m.GetLooping(0), 2);
    EXPECT_EQ(m.GetStopFrame(0), 48);
    m.SetLooping(0, 5);
    EXPECT_EQ(m.GetStopFrame(0), 60) << "not past the next clip";
    m.SetLooping(0, 1);
    EXPECT_EQ(m.GetStopFrame(0), 60) << "fewer loops keep the stop frame";
    m.SetLooping(0, 1);
    // Three changes of the count among four calls. The drop to one loop is told although the stop
    // frame stayed.
    EXPECT_EQ(spy.bits, (Bits{16, 16, 16}));
    m.SetLooping(0, 100000000);
    EXPECT_EQ(m.GetLooping(0), 23999) << "at most 24000 seconds of play";

    // A clip whose in and out points meet (as older edits could leave them)
    // has no loop length: the count is left alone, with no division by 0.
    MMX_SoundBufferDesc desc = clips.cells[1].GetSoundBuffer()->GetProperties();
    desc.in = desc.out = 4.0f;
    // SetSoundDesc stores meeting points as they are, which SetStartTimeStopTime refuses, so
    // SetLooping has to cope with a length of 0.
    m.SetSoundDesc(1, desc);
    spy.bits.clear();
    m.SetLooping(1, 3);
    EXPECT_EQ(m.GetLooping(1), 1);
    EXPECT_EQ(spy.bits, Bits{});
}

TEST_F(SoundEditorModel, envelope_changes_only_when_its_points_do)
{
    TwoClips();
    SE_SoundLevelDlgData& m = Model();
    MMX_EnvelopeDesc envelope(4);
    EXPECT_FALSE(m.GetEnvelope(0, envelope));
    // Envelopes are compared by their points, so another one without points equals what is stored,
    // whatever it was constructed with.
    m.SetEnvelope(0, MMX_EnvelopeDesc(5)); // no points, as stored
    EXPECT_EQ(spy.bits, Bits{});
    MMX_EnvelopeDesc fade;
    fade.FadeIn(1.0f);
    m.SetEnvelope(0, fade);
    m.SetEnvelope(0, fade);
    EXPECT_EQ(spy.bits, Bits{32});
    ASSERT_TRUE(m.GetEnvelope(0, envelope));
    EXPECT_EQ(envelope.GetPoints(), fade.GetPoints());
}

TEST_F(SoundEditorModel, moves_that_overlap_or_move_nothing_change_nothing)
{
    TwoClips();
    clips.Add(40, 45);
    SE_SoundLevelDlgData& m = Model();
    // In order: the first clip onto the second, the third onto the second, two moved clips onto
    // each other (15-25 and 18-28), a start below 0, a clip to its own place, and no moves. The
    // third case shows that a move is taken whole or not at all.
    for (const std::map<int, long>& moves :
         {std::map<int, long>{{0, 25}}, std::map<int, long>{{2, 20}}, std::map<int, long>{{0, 15}, {1, 18}},
          std::map<int, long>{{0, -2}}, std::map<int, long>{{1, 20}}, std::map<int, long>{}}) {
        m.MoveSounds(moves);
        EXPECT_EQ(m.GetStartFrame(0), 0);
        EXPECT_EQ(m.GetStartFrame(1), 20);
        EXPECT_EQ(m.GetStartFrame(2), 40);
    }
    EXPECT_EQ(spy.bits, Bits{});
}

TEST_F(SoundEditorModel, a_move_reorders_the_clips_keeps_the_selected_clip_and_its_range_follows)
{
    TwoClips();
    SE_SoundLevelDlgData& m = Model();
    MMX_SoundBuffer* first = m.GetSoundBuffer(0);
    m.SetSelection(0);
    m.SetRange(1, 31);
    spy.bits.clear();
    // The new places are judged together: the second clip may go to 0 because the first leaves it
    // in the same call. One after the other, the two would overlap.
    m.MoveSounds({{0, 35}, {1, 0}});
    EXPECT_EQ(m.GetSoundBuffer(1), first);
    // The selection is an index, so it changes from 0 to 1 to stay with the same clip, which is
    // what the 1 in the list tells.
    EXPECT_EQ(m.GetSelection(), 1);
    EXPECT_EQ(std::pair(m.GetStartFrame(0), m.GetStopFrame(0)), std::pair(0L, 10L));
    EXPECT_EQ(std::pair(m.GetStartFrame(1), m.GetStopFrame(1)), std::pair(35L, 45L));
    EXPECT_EQ(spy.bits, (Bits{1, 8}));

    // A clip that keeps its place drags the range markers on its edges.
    m.SetRange(36, 46);
    spy.bits.clear();
    // The clip goes from 35-45 to 38-48, and the markers on its edges, 36 and 46, go three frames
    // with it.
    m.MoveSounds({{1, 38}});
    float a = 0;
    float b = 0;
    m.GetRange(a, b);
    EXPECT_EQ(std::pair(a, b), std::pair(39.0f, 49.0f));
    EXPECT_EQ(spy.bits, (Bits{8, 128}));
}

TEST_F(SoundEditorModel, clips_land_only_between_clips_shortened_before_the_next_one)
{
    TwoClips();
    SE_SoundLevelDlgData& m = Model();
    m.SetSelection(1);
    spy.bits.clear();
    // Three seconds: 72 frames long.
    MMX_SoundBuffer* refused = MMX_SoundBuffer::Create(SE_TestSound(3.0f), 24);
    EXPECT_FALSE(m.InsertSoundBuffer(5, refused)) << "inside the first clip";
    EXPECT_EQ(m.GetNbOfBuffer(), 2);
    // The sound would fill more than 70 frames, but the second clip starts at 20, so five frames
    // remain.
    EXPECT_TRUE(m.InsertSoundBuffer(15, MMX_SoundBuffer::Create(SE_TestSound(3.0f), 24)));
    ASSERT_EQ(m.GetNbOfBuffer(), 3);
    EXPECT_EQ(std::pair(m.GetStartFrame(1), m.GetStopFrame(1)), std::pair(15L, 20L));
    EXPECT_EQ(m.GetSelection(), 2) << "the selected clip stays selected";
    EXPECT_TRUE(m.InsertSoundBuffer(30, MMX_SoundBuffer::Create(SE_TestSound(3.0f), 24)));
    EXPECT_EQ(std::pair(m.GetStartFrame(3), m.GetStopFrame(3)), std::pair(30L, 103L));
    // The selected index grew from 1 to 2 without a 1 in the list, so an observer that caches the
    // index has to read it again on a 4.
    EXPECT_EQ(spy.bits, (Bits{4, 4}));

    // A file that cannot be read is passed over, and the dialog still hears.
    spy.bits.clear();
    PL_FileSpec missing;
    missing.IFileSpec(UT_String("/nonexistent/celvane/sound.wav"));
    SE_TestAsker asker;
    // Frame 200 is free, so the import gets as far as the file. Frame 16 below is inside the clip
    // from 15 to 20 and is turned down before the file matters.
    m.ImportSoundFile(200, missing, asker);
    EXPECT_EQ(m.GetNbOfBuffer(), 4);
    EXPECT_EQ(spy.bits, Bits{4});
    spy.bits.clear();
    m.ImportSoundFile(16, missing, asker);
    EXPECT_EQ(spy.bits, Bits{}) << "a refused frame returns at once";
}

TEST_F(SoundEditorModel, erasing_drops_the_selection_of_that_clip_in_one_notification)
{
    TwoClips();
    clips.Add(40, 50);
    SE_SoundLevelDlgData& m = Model();
    ASSERT_NE(m.InitLevelPlayBack(), nullptr);
    EXPECT_EQ(m.InitLevelPlayBack()->size(), 3u);
    m.SetSelection(2);
    MMX_SoundBuffer* third = m.GetSoundBuffer(2);
    spy.bits.clear();
    // Clips behind the erased one move down by one, so the selected index goes from 2 to 1 for the
    // same clip.
    m.EraseSoundBuffer(0);
    EXPECT_EQ(m.GetSelection(), 1);
    EXPECT_EQ(m.GetSoundBuffer(m.GetSelection()), third) << "the same clip stays selected";
    m.EraseSoundBuffer(1);
    EXPECT_EQ(m.GetSelection(), -1);
    // 5 is 4 for the clip list and 1 for the selection, joined so that observers are called once
    // for each erase.
    EXPECT_EQ(spy.bits, (Bits{5, 5}));
    ASSERT_EQ(m.GetNbOfBuffer(), 1);
    EXPECT_EQ(m.GetStartFrame(0), 20);
}

TEST_F(SoundEditorModel, mouth_codes_are_read_and_set_per_frame_of_the_clip_that_covers_it)
{
    TwoClips();
    SE_SoundLevelDlgData& m = Model();
    UT_String name;
    int code = -1;
    EXPECT_FALSE(m.LipSyncExistAtFrame(22));
    m.SetLipSyncInfo(22, 3);
    // Frame 15 lies in the gap between the clips, so there is no cell to hold the code and the
    // call has no effect.
    m.SetLipSyncInfo(15, 5); // no clip there
    EXPECT_TRUE(m.LipSyncExistAtFrame(22));
    ASSERT_TRUE(m.GetLipSyncInfo(22, name, code));
    EXPECT_EQ(code, 3);
    ASSERT_TRUE(m.GetLipSyncInfo(20, name, code));
    EXPECT_EQ(code, 8) << "a frame without its own code shows X";
    EXPECT_FALSE(m.GetLipSyncInfo(15, name, code));
    // Frame 5 is inside the first clip, which got no code: the answer depends on the clip that
    // covers the frame and not on the others.
    EXPECT_FALSE(m.LipSyncExistAtFrame(5));
    EXPECT_FALSE(clips.cells[1].LipSyncIsValid()) << "the user's own codes";
    EXPECT_EQ(spy.bits, Bits{});
}

} // namespace
