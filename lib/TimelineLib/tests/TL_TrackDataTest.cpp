// The timeline mapper's frames and cells, and a row's track data.

#include "TL_TimelineMapper.h"
#include "TL_Track.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Frame to cell divides and drops the remainder, so with 3 frames a cell frame 7 gives 2 and frame
// -1 gives 0, not -1. Cell to frame multiplies: cell 7 begins at 7 * 3 = 21 and its last frame is
// 21 + 3 - 1 = 23.
TEST(TimelineMapper, maps_frames_to_cells_truncating_toward_zero)
{
    struct Case
    {
        // One value feeds all four calls, so the first pair of expectations and the last pair in a
        // row are unrelated: they read it in different units.
        int perCell, value, index, ceil, first, last;
    };
    // value is the frame for index and ceil, and the cell for first and last.
    const Case cases[] = {
        {1, 0, 0, 0, 0, 0},   {1, 7, 7, 7, 7, 7},   {1, -4, -4, -4, -4, -4}, {3, 7, 2, 3, 21, 23},
        {3, 6, 2, 2, 18, 20}, {3, 2, 0, 1, 6, 8},   {3, -1, 0, 0, -3, -1},   {3, -4, -1, -0, -12, -10},
        {3, 0, 0, 0, 0, 2},   {2, 5, 2, 3, 10, 11},
    };
    for (const Case& c : cases) {
        TL_TimelineMapper mapper;
        mapper.SetFramesPerCell(c.perCell);
        EXPECT_EQ(mapper.GetMappedIndex(c.value), c.index) << c.perCell << "/" << c.value;
        EXPECT_EQ(mapper.GetMappedIndexCeil(c.value), c.ceil) << c.perCell << "/" << c.value;
        EXPECT_EQ(mapper.GetReverseMappedIndex(c.value), c.first) << c.perCell << "/" << c.value;
        EXPECT_EQ(mapper.GetMappedFrame(c.value), c.last) << c.perCell << "/" << c.value;
    }
    TL_TimelineMapper three;
    three.SetFramesPerCell(3);
    EXPECT_EQ(three.GetReverseMappedIndex(2), 6);
    EXPECT_EQ(three.GetMappedFrame(2), 8);
}

TEST(TimelineMapper, starts_at_one_frame_a_cell_refuses_fewer_and_never_wraps)
{
    TL_TimelineMapper mapper;
    EXPECT_EQ(mapper.GetFramesPerCell(), 1);
    // A refused count leaves the earlier one in force. Zero must never be stored, because
    // GetMappedIndex divides by it.
    for (int bad : {0, -2}) {
        mapper.SetFramesPerCell(bad);
        EXPECT_EQ(mapper.GetFramesPerCell(), 1);
        EXPECT_EQ(mapper.GetMappedIndex(9), 9);
    }
    mapper.SetFramesPerCell(4);
    // Rounding up by first adding 3 to the frame would overflow int here. The expected result is
    // 536870911 + 1 = 536870912.
    EXPECT_EQ(mapper.GetMappedIndexCeil(INT_MAX), INT_MAX / 4 + 1);
    // Cell to frame multiplies by 4, which int cannot hold for these cells, so the result stops at
    // the nearest int limit.
    EXPECT_EQ(mapper.GetReverseMappedIndex(INT_MAX), INT_MAX);
    EXPECT_EQ(mapper.GetReverseMappedIndex(INT_MIN), INT_MIN);
    EXPECT_EQ(mapper.GetMappedFrame(INT_MAX), INT_MAX);
}

TEST(TrackData, a_new_track_has_bar_and_exposure_together_and_empty_slots)
{
    // With no frames even slot 0 is out of range, and reading it gives null.
    const TL_Track empty(4, 0, 0x112233, false, 0);
    EXPECT_EQ(empty.GetNumberOfFrames(), 0);
    EXPECT_EQ(empty.GetFrameSymbol(0), nullptr);
    EXPECT_EQ(empty.GetExposureSymbol(0), nullptr);

    // The constructor takes one start and one length, and the exposure begins with the same 4 and
    // 3 as the bar.
    const TL_Track track(4, 3, 0x112233, true, 0x445566);
    EXPECT_EQ(track.GetStartFrame(), 4);
    EXPECT_EQ(track.GetNumberOfFrames(), 3);
    EXPECT_EQ(track.GetExposureStartFrame(), 4);
    EXPECT_EQ(track.GetExposureNumberOfFrames(), 3);
    EXPECT_EQ(track.GetBarColor(), 0x112233u);
    EXPECT_TRUE(track.HasBackgroundColor());
    EXPECT_EQ(track.GetBackgroundColor(), 0x445566u);
    EXPECT_TRUE(track.GetBackgroundBoxes().empty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(track.GetFrameSymbol(i), nullptr);
        EXPECT_EQ(track.GetExposureSymbol(i), nullptr);
    }
    // A negative length is taken as zero.
    const TL_Track negative(0, -5, 0, false, 0);
    EXPECT_EQ(negative.GetNumberOfFrames(), 0);
}

TEST(TrackData, changing_the_length_clears_symbols_and_boxes_and_may_leave_the_exposure)
{
    // The track only holds the pointers: any distinct stand-ins will do.
    char frameStandIn = 0;
    char exposureStandIn = 0;
    auto* frame = reinterpret_cast<TL_FrameSymbol*>(frameStandIn);
    auto* exposure = reinterpret_cast<TL_ExposureSymbol*>(exposureStandIn);
    TL_Track track(0, 3, 0, false, 0);
    track.SetFrameSymbol(2, frame);
    track.SetExposureSymbol(0, exposure);
    track.AddBackgroundBox(1, 2);
    // Start 5 lies beyond the three-frame bar, yet the box is kept as given, after the earlier
    // one.
    track.AddBackgroundBox(5, 1);
    EXPECT_EQ(track.GetFrameSymbol(2), frame);
    EXPECT_EQ(track.GetExposureSymbol(0), exposure);
    // This must be an ASSERT: the next line indexes element 1, which would be out of bounds in a
    // shorter list.
    ASSERT_EQ(track.GetBackgroundBoxes().size(), 2u);
    EXPECT_EQ(track.GetBackgroundBoxes()[1], std::make_pair(5, 1));

    // Slots outside the bar hold nothing and take nothing.
    track.SetFrameSymbol(3, frame);
    track.SetFrameSymbol(-1, frame);
    EXPECT_EQ(track.GetFrameSymbol(3), nullptr);
    EXPECT_EQ(track.GetFrameSymbol(-1), nullptr);

    // Growing the bar empties its slots too; nothing is carried over. With false the exposure
    // keeps its length of 3 beside a bar of 5.
    track.SetNumberOfFrames(5, false);
    EXPECT_EQ(track.GetNumberOfFrames(), 5);
    EXPECT_EQ(track.GetExposureNumberOfFrames(), 3);
    EXPECT_TRUE(track.GetBackgroundBoxes().empty());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(track.GetFrameSymbol(i), nullptr);
        EXPECT_EQ(track.GetExposureSymbol(i), nullptr);
    }
    // Slot 4 exists only since the bar grew to five frames.
    track.SetFrameSymbol(4, frame);
    EXPECT_EQ(track.GetFrameSymbol(4), frame);

    // With true the exposure takes the new length as well, here 2.
    track.SetNumberOfFrames(2, true);
    EXPECT_EQ(track.GetExposureNumberOfFrames(), 2);
    EXPECT_EQ(track.GetFrameSymbol(4), nullptr);

    // The exposure range is not clipped to the bar, which still has only two frames.
    track.SetExposureStartFrame(30);
    track.SetExposureNumberOfFrames(9);
    EXPECT_EQ(track.GetExposureStartFrame(), 30);
    EXPECT_EQ(track.GetExposureNumberOfFrames(), 9);
}

TEST(TrackData, moving_the_start_moves_the_exposure_only_when_asked)
{
    TL_Track track(3, 4, 0, false, 0);
    track.SetStartFrame(12, true);
    EXPECT_EQ(track.GetStartFrame(), 12);
    EXPECT_EQ(track.GetExposureStartFrame(), 12);
    // From here the two starts differ, 20 for the bar and 12 for the exposure, and neither move
    // touches the length.
    track.SetStartFrame(20, false);
    EXPECT_EQ(track.GetStartFrame(), 20);
    EXPECT_EQ(track.GetExposureStartFrame(), 12);
    EXPECT_EQ(track.GetNumberOfFrames(), 4);
}

TEST(TrackData, rows_without_their_own_colour_read_the_class_default_live)
{
    TL_Track::SetDefaultBackgroundColor(0x00AABBCC);
    // The colour passed with false is not used: the row reads the default instead.
    TL_Track plain(0, 1, 0, false, 0x00010203);
    TL_Track own(0, 1, 0, true, 0x00010203);
    EXPECT_FALSE(plain.HasBackgroundColor());
    EXPECT_EQ(plain.GetBackgroundColor(), 0x00AABBCCu);
    // The default is static and looked up at each read, so the existing row changes without being
    // touched, while the row with its own colour does not.
    TL_Track::SetDefaultBackgroundColor(0x00102030);
    EXPECT_EQ(plain.GetBackgroundColor(), 0x00102030u);
    EXPECT_EQ(own.GetBackgroundColor(), 0x00010203u);

    // Resetting returns the row to the current default, not to the one in force when it was built.
    own.ResetBackgroundColor();
    EXPECT_EQ(own.GetBackgroundColor(), 0x00102030u);
    plain.SetBackgroundColor(0x00445566);
    EXPECT_TRUE(plain.HasBackgroundColor());
    EXPECT_EQ(plain.GetBackgroundColor(), 0x00445566u);
    plain.SetBarColor(0x00778899);
    EXPECT_EQ(plain.GetBarColor(), 0x00778899u);
    // The static default outlives this test, so it is left white for tests that run later in the
    // same process. A failed EXPECT does not end the test, so this line is still reached.
    TL_Track::SetDefaultBackgroundColor(0x00FFFFFF);
}

} // namespace
