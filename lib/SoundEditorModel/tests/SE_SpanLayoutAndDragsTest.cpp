// A dragged clip makes room among the others with the least movement, and
// the drags write into the model only on release.

#include "MMX_EnvelopeDesc.h"
#include "SE_SoundLevelDragOperation.h"
#include "SE_TestClips.h"
#include "SpanLayout.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Span = SpanLayout::Span;
using Spans = SpanLayout::Spans;

TEST(SoundEditorSpanLayout, the_place_with_the_least_movement_is_taken_and_nothing_starts_before_0)
{
    struct Case
    {
        Spans spans;
        Span wished;
        Spans spansAfter;
        Span spanAfter;
    };
    // In the first case the dragged span stays at 5 and the others move 15 and 5 frames, together
    // 20. Going after the first span would move the dragged one to 10, and its own movement weighs
    // far more. In the second case it fills the gap from 10 to 20 exactly, since touching ends do
    // not overlap.
    const Case cases[] = {
        // Before the first span: weight 20; after it: 5000.
        {{{0, 10}, {20, 10}}, {5, 10}, {{15, 10}, {25, 10}}, {5, 10}},
        // Nothing overlaps: nothing moves.
        {{{0, 10}, {20, 10}}, {10, 10}, {{0, 10}, {20, 10}}, {10, 10}},
        // Dropped mostly on the second span: it goes after the first, the
        // second is pushed right the least.
        {{{0, 10}, {20, 10}}, {18, 4}, {{0, 10}, {22, 10}}, {18, 4}},
        // Pushing the overlapped span right moves 6 frames; going before it
        // would move the dragged span itself.
        {{{0, 4}, {4, 4}, {30, 4}}, {6, 4}, {{0, 4}, {10, 4}, {30, 4}}, {6, 4}},
    };
    for (const Case& c : cases) {
        // ArrangeSpan writes its result into both arguments, so each case works on copies.
        Spans spans = c.spans;
        Span span = c.wished;
        SpanLayout::ArrangeSpan(spans, span);
        EXPECT_EQ(spans, c.spansAfter) << "wished at " << c.wished.start;
        EXPECT_EQ(span, c.spanAfter) << "wished at " << c.wished.start;
    }

    // At the left end the spans before the place shift right so none
    // starts before 0, and the dragged span follows them.
    Spans before{{0, 4}, {4, 4}, {30, 4}};
    // The two spans need 8 frames and the place asked for is 6. They are packed from 0 and the
    // answer is 8, the first start that clears them.
    EXPECT_EQ(SpanLayout::PlaceSpansBefore(before.begin(), before.begin() + 2, 6), 8);
    EXPECT_EQ(before, (Spans{{0, 4}, {4, 4}, {30, 4}}));
    Spans after{{0, 4}, {9, 4}, {30, 4}};
    // The first span goes to 11, and the second follows its new end at 15. The third already
    // starts after 19 and stays.
    SpanLayout::PlaceSpansAfter(after.begin(), after.end(), 11);
    EXPECT_EQ(after, (Spans{{11, 4}, {15, 4}, {30, 4}}));

    int first = 0;
    int last = 0;
    // The dragged span covers 9 to 21: it meets the first span at 9, holds the second and meets
    // the third at 20, while the one at 40 is clear.
    SpanLayout::FindIntersection({{0, 10}, {12, 3}, {20, 10}, {40, 2}}, {9, 12}, first, last);
    EXPECT_EQ(std::pair(first, last), std::pair(0, 2));
    SpanLayout::FindIntersection({{0, 10}}, {10, 5}, first, last);
    EXPECT_EQ(std::pair(first, last), std::pair(-1, -1));
    // Nothing moved here, so the trial would otherwise look like the cheapest one. The largest int
    // keeps a layout with an overlap from winning.
    EXPECT_EQ(SpanLayout::CalcWeight({{0, 10}}, {5, 2}, {{0, 10}}, {5, 2}), 2147483647);
}

// Three clips of 10 frames with gaps of 10, and a spy attached before each test. The clips and the
// spy are declared before the model and so outlive it.
class SoundEditorDrags : public ::testing::Test
{
protected:
    SoundEditorDrags()
    {
        clips.Add(0, 10);
        clips.Add(20, 30);
        clips.Add(40, 50);
        model = std::make_unique<SE_SoundLevelDlgData>(clips.cells, clips.streamed, 24, 0);
        model->AddObserver(&spy);
    }

    SE_TestClips clips;
    SE_TestSpy spy;
    std::unique_ptr<SE_SoundLevelDlgData> model;
};

TEST_F(SoundEditorDrags, frame_drags_stop_at_the_neighbours_and_their_own_other_end)
{
    // The last argument is the frame under the mouse at the press, here the clip's own start.
    SE_SoundLevelDragStartFrame start(model.get(), 1, 20);
    long s = 0;
    long e = 0;
    start.MouseDragged(3);
    start.GetStartAndStopFrame(1, s, e);
    EXPECT_EQ(std::pair(s, e), std::pair(10L, 30L)) << "onto the previous clip";
    start.MouseDragged(45);
    start.GetStartAndStopFrame(1, s, e);
    EXPECT_EQ(s, 29) << "one frame before its own stop";
    // A clip that is not being dragged is answered with its stored frames.
    start.GetStartAndStopFrame(2, s, e);
    EXPECT_EQ(std::pair(s, e), std::pair(40L, 50L));
    EXPECT_EQ(model->GetStartFrame(1), 20) << "nothing before the release";
    start.MouseUp();
    EXPECT_EQ(model->GetStartFrame(1), 29);

    // The second clip now starts at 29 after the release above, so that is how far this stop can
    // go.
    SE_SoundLevelDragStopFrame stop(model.get(), 0, 9);
    stop.MouseDragged(99);
    stop.GetStartAndStopFrame(0, s, e);
    EXPECT_EQ(e, 29) << "onto the next clip";
    // The lower limit is one frame after the clip's own start at 0.
    stop.MouseDragged(-3);
    stop.GetStartAndStopFrame(0, s, e);
    EXPECT_EQ(e, 1);
    stop.MouseUp();
    EXPECT_EQ(model->GetStopFrame(0), 1);
}

TEST_F(SoundEditorDrags, a_release_without_movement_changes_nothing)
{
    {
        // The press is on frame 29, the last one covered, while the stored stop is 30. The release
        // must not take the mouse frame for a new stop.
        SE_SoundLevelDragStopFrame stop(model.get(), 1, 29);
        stop.MouseUp();
    }
    {
        SE_SoundLevelDragStartFrame start(model.get(), 1, 20);
        start.MouseUp();
    }
    {
        // A move back to the frame of the press leaves the wished start at 20, which MoveSounds
        // treats as no move.
        SE_SoundLevelDragClip clip(model.get(), 1, 25);
        clip.MouseDragged(25);
        clip.MouseUp();
    }
    {
        // Destroying a drag does not write its preview; MouseUp is what stores it.
        SE_SoundLevelDragClip deleted(model.get(), 1, 25);
        deleted.MouseDragged(2); // deleted without a release
    }
    EXPECT_EQ(spy.bits, std::vector<std::uint32_t>{});
    EXPECT_EQ(model->GetStartFrame(1), 20);
}

TEST_F(SoundEditorDrags, a_whole_clip_stays_at_frame_0_and_pushes_the_clip_it_is_dropped_on)
{
    model->SetSelection(2);
    SE_SoundLevelDragClip drag(model.get(), 2, 45); // grabbed 5 frames in
    // The press was 5 frames into the clip, so the mouse at 1 wishes for a start of -4.
    drag.MouseDragged(1);
    long s = 0;
    long e = 0;
    drag.GetStartAndStopFrame(2, s, e);
    EXPECT_GE(s, 0);
    // The wish is 22 to 32 and the second clip covers 20 to 30. Pushing it right to 32 costs 12
    // frames and left to 12 costs 8, and from 12 it still clears the first clip.
    drag.MouseDragged(27); // onto the second clip, wished at 22
    drag.GetStartAndStopFrame(2, s, e);
    EXPECT_EQ(std::pair(s, e), std::pair(22L, 32L));
    drag.GetStartAndStopFrame(1, s, e);
    EXPECT_EQ(std::pair(s, e), std::pair(12L, 22L)) << "pushed left, the least movement";
    // The first clip is at 0 again although the move to frame 1 went over it: each move is laid
    // out from the model and not from the last preview.
    drag.GetStartAndStopFrame(0, s, e);
    EXPECT_EQ(std::pair(s, e), std::pair(0L, 10L));
    drag.MouseUp();
    EXPECT_EQ(model->GetStartFrame(1), 12);
    EXPECT_EQ(model->GetStartFrame(2), 22);
    EXPECT_EQ(model->GetSelection(), 2);

    SE_SoundLevelDragClip left(model.get(), 0, 5);
    left.MouseDragged(-40);
    left.GetStartAndStopFrame(0, s, e);
    EXPECT_EQ(std::pair(s, e), std::pair(0L, 10L)) << "never before frame 0";
}

TEST_F(SoundEditorDrags, in_and_out_drags_decide_by_the_first_move_and_the_window_keeps_its_length)
{
    // Added after the model was built, yet usable as clip 3, because the model works on the same
    // cells. It plays seconds 2 to 6 of a 10 second sound.
    clips.Add(60, 300, 10.0f, 2.0f, 6.0f);
    const float pps = model->GetPixelPerSecond();
    // Turns seconds into a mouse position. The cut to whole pixels loses less than 1/960 of a
    // second, which the tolerance of 0.01 below covers.
    const auto at = [pps](float seconds) { return UT_Point(static_cast<int>(seconds * pps), 10); };
    using Drag = SE_SoundBufferDragStartStopTime;
    Drag right(model.get(), 3, at(4.0f), Drag::kUndecided);
    // A move event without distance has no direction, so the choice stays open.
    right.MouseDragged(at(4.0f));
    EXPECT_EQ(right.GetDragType(), Drag::kUndecided);
    // The first real move goes right and picks the out point, which goes one second with the mouse
    // from 6 to 7.
    right.MouseDragged(at(5.0f));
    EXPECT_EQ(right.GetDragType(), Drag::kOutPoint);
    EXPECT_NEAR(right.GetCurrentStopTime(), 7.0f, 0.01f);
    right.MouseDragged(at(3.0f));
    EXPECT_EQ(right.GetDragType(), Drag::kOutPoint) << "decided once";

    // To the left it is the in point that moves, from 2 to 1, and the out point keeps its 6.
    Drag leftward(model.get(), 3, at(4.0f), Drag::kUndecided);
    leftward.MouseDragged(at(3.0f));
    EXPECT_EQ(leftward.GetDragType(), Drag::kInPoint);
    EXPECT_NEAR(leftward.GetCurrentStartTime(), 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(leftward.GetCurrentStopTime(), 6.0f);

    Drag window(model.get(), 3, at(4.0f), Drag::kWindow);
    // Eight seconds right would give 10 to 14. The window stops at the end of the sound and keeps
    // its 4 seconds: 6 to 10.
    window.MouseDragged(at(12.0f));
    EXPECT_FLOAT_EQ(window.GetCurrentStopTime(), 10.0f);
    EXPECT_FLOAT_EQ(window.GetCurrentStartTime(), 6.0f);
    // Measured from the press, this is 7 seconds left and would give -5 to -1, so the window rests
    // at 0 to 4.
    window.MouseDragged(at(-3.0f));
    EXPECT_FLOAT_EQ(window.GetCurrentStartTime(), 0.0f);
    EXPECT_FLOAT_EQ(window.GetCurrentStopTime(), 4.0f);
    EXPECT_FLOAT_EQ(model->GetStartTime(3), 2.0f) << "nothing before the release";
    window.MouseUp();
    EXPECT_EQ(std::pair(model->GetStartTime(3), model->GetStopTime(3)), std::pair(0.0f, 4.0f));

    // The stop frame in the clip's view: the frame boundary nearest the mouse.
    SE_SoundBufferDragStopFrame stop(model.get(), 3);
    EXPECT_EQ(stop.GetCurrentStopFrame(), 300);
    stop.MouseDragged(at(2.0f));
    // Two seconds into the view are 48 frames, counted from the clip's start at 60.
    EXPECT_EQ(stop.GetCurrentStopFrame(), 60 + 48);
    stop.MouseUp();
    EXPECT_EQ(model->GetStopFrame(3), 108);
}

TEST_F(SoundEditorDrags, envelope_points_are_added_moved_and_removed_far_outside_and_a_ninth_is_refused)
{
    const float pps = model->GetPixelPerSecond();
    const UT_Rect loop(0, 0, 1000, 100);
    // A press on the line at 0.5 s adds a point there, dragged up the upper band.
    SE_SoundBufferDragEnvelopePoint add(model.get(), 0, UT_Point(static_cast<int>(0.5f * pps), 20), -1, true,
                                        loop);
    // The -1 passed in means that no existing point was pressed; the constructor adds one and
    // reports its index.
    ASSERT_EQ(add.GetPointIndex(), 0);
    add.MouseDragged(UT_Point(static_cast<int>(0.5f * pps), 23)); // a quarter down the band (0 to 46)
    MMX_EnvelopeDesc envelope;
    ASSERT_TRUE(add.GetCurrentEnvelope(envelope));
    EXPECT_NEAR(envelope.GetPoints()[0].left, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(envelope.GetPoints()[0].right, 1.0f) << "only the band's own level";
    EXPECT_FALSE(model->GetEnvelope(0, envelope)) << "nothing before the release";
    add.MouseUp();
    ASSERT_TRUE(model->GetEnvelope(0, envelope));
    EXPECT_EQ(envelope.GetPoints().size(), 1u);

    SE_SoundBufferDragEnvelopePoint away(model.get(), 0, UT_Point(0, 20), 0, true, loop);
    // The point goes when the mouse is far outside the 100 pixel high view. GetCurrentEnvelope
    // then answers false, as no point is left.
    away.MouseDragged(UT_Point(0, -200));
    EXPECT_FALSE(away.GetCurrentEnvelope(envelope)) << "dragged far above: removed";
    // The drag goes on after a removal, so the point must be kept somewhere until the release.
    away.MouseDragged(UT_Point(0, 30));
    EXPECT_TRUE(away.GetCurrentEnvelope(envelope)) << "back inside: back again";
    away.MouseDragged(UT_Point(0, 200));
    // The release comes while the mouse is far below, so here the removal itself is stored and the
    // model ends without an envelope.
    away.MouseUp();
    EXPECT_FALSE(model->GetEnvelope(0, envelope));

    MMX_EnvelopeDesc full;
    // Eight points from 0 to 0.7 seconds fill the envelope, and the press below at 0.95 is away
    // from them.
    for (int i = 0; i < 8; ++i)
        full.AddPoint(MMX_EnvelopeDesc::TimeAndLevels{0.1f * static_cast<float>(i), 1.0f, 1.0f});
    model->SetEnvelope(0, full);
    SE_SoundBufferDragEnvelopePoint ninth(model.get(), 0, UT_Point(static_cast<int>(0.95f * pps), 20), -1,
                                          true, loop);
    EXPECT_EQ(ninth.GetPointIndex(), -1);
    // SetEnvelope above has told the spy about the eight points, so its list is emptied before the
    // refused drag is checked.
    spy.bits.clear();
    // With an index of -1 the drag has no point to move, so neither the move nor the release
    // reaches the model.
    ninth.MouseDragged(UT_Point(0, 50));
    ninth.MouseUp();
    EXPECT_EQ(spy.bits, std::vector<std::uint32_t>{});
}

} // namespace
