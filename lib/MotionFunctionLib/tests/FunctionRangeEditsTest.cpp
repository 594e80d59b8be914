/*
 * Checks the edits that change the time span, key range or values of whole functions, first for 1D
 * functions and then for 3D paths. A test builds keys as frame and value pairs, applies an edit
 * and compares the resulting frames and values with exact lists. A duration is the last frame plus
 * one when the keys start at 0, so a duration of 21 puts the last key at frame 20. The 1D and 3D
 * versions agree in most results here but differ in which of two colliding keys survives a
 * stretch.
 */
#include "SPO_TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using Doubles = std::vector<double>;

// With a factor of 0.5 the keys at 1 and 2 go to 0.5 and 1. The first rounds up to 1, so both want
// frame 1, and the key that came first keeps it with its value of 1. The survivors are numbered
// again from 0.
TEST(FunctionRangeEdits, stretching_rounds_keys_to_frames_and_the_earlier_of_two_colliding_survives)
{
    auto f = MakeFunction<CInterpolation>({{0, 0}, {1, 1}, {3, 3}});
    f->StretchDuration(2.0, 0);
    EXPECT_EQ(Frames(*f), (Doubles{0, 2, 6}));

    auto g = MakeFunction<CInterpolation>({{0, 0}, {1, 1}, {2, 2}});
    g->StretchDuration(0.5, 0);
    EXPECT_EQ(Frames(*g), (Doubles{0, 1}));
    EXPECT_EQ(Values(*g), (Doubles{0, 1}));
    EXPECT_EQ(Numbers(*g), (std::vector<short>{0, 1}));

    // A factor of 1, and factors that are zero, negative, infinite or not a number, leave the
    // function as it was. The key at 1.5 shows that not even the rounding to whole frames takes
    // place.
    for (double factor : {1.0, 0.0, -2.0, std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()}) {
        auto h = MakeFunction<CInterpolation>({{0, 0}, {1.5, 1}});
        h->StretchDuration(factor, 0);
        EXPECT_EQ(Frames(*h), (Doubles{0, 1.5})) << factor;
    }
}

// The left handle starts at frame 8, 4 before its key at 12. Doubling the time puts the key at 24
// and the handle 8 before it, at 16. Handle values are not touched, so it stays at 120.
TEST(FunctionRangeEdits, stretching_a_bezier_function_scales_its_handle_offsets)
{
    CSpline f(0.f, 0, 0.0, 12, 120.0, false);
    f.StretchDuration(2.0, 0);
    EXPECT_EQ(Frames(f), (Doubles{0, 24}));
    EXPECT_EQ(SplineKey(f, 0)->GetRightControlPoint()->GetEW(), 8.0);
    EXPECT_EQ(SplineKey(f, 1)->GetLeftControlPoint()->GetEW(), 16.0);
    EXPECT_EQ(SplineKey(f, 1)->GetLeftControlPoint()->GetNS(), 120.0);
}

// The factor comes from the lengths without the extra frame: a duration of 11 stretched to 21
// gives 20 / 10 = 2, so the key at 5 lands on 10.
TEST(FunctionRangeEdits, stretching_to_a_duration_spans_it_from_the_first_key)
{
    auto f = MakeFunction<CInterpolation>({{0, 0}, {5, 1}, {10, 2}});
    f->StretchDuration(short(21));
    EXPECT_EQ(Frames(*f), (Doubles{0, 10, 20}));

    // A duration of 1 leaves room for a single key, and it takes the value of the last key, 2, not
    // that of the first. A duration of 0 removes the keys altogether.
    f->StretchDuration(short(1));
    EXPECT_EQ(Frames(*f), (Doubles{0}));
    EXPECT_EQ(Values(*f), (Doubles{2}));
    f->StretchDuration(short(0));
    EXPECT_TRUE(f->GetPointList().empty());

    // Keys within one frame have no length to scale: nothing changes.
    auto g = MakeFunction<CInterpolation>({{3, 0}, {3.5, 1}});
    g->StretchDuration(short(10));
    EXPECT_EQ(Frames(*g), (Doubles{3, 3.5}));
}

// The result tells whether the function could take the new duration. Asking for the 11 frames it
// already has returns false. A lone key goes to the last frame, 8 - 1 = 7, and an empty function
// returns true while staying empty.
TEST(FunctionRangeEdits, extending_fails_without_a_change_and_moves_a_lone_key)
{
    auto f = MakeFunction<CInterpolation>({{0, 0}, {10, 1}});
    EXPECT_FALSE(f->ExtendDuration(11, false));
    auto lone = MakeFunction<CInterpolation>({{4, 1}});
    EXPECT_TRUE(lone->ExtendDuration(8, false));
    EXPECT_EQ(Frames(*lone), (Doubles{7}));
    CInterpolation empty;
    EXPECT_TRUE(empty.ExtendDuration(8, true));
    EXPECT_TRUE(empty.GetPointList().empty());
    // Keys within the first frame leave no frame to cut at.
    auto tight = MakeFunction<CInterpolation>({{0, 0}, {0.5, 1}});
    EXPECT_FALSE(tight->ExtendDuration(5, true));
}

// The key at 10 stays and a second key with the same value goes to frame 20. The samples in
// between make sure that the Bezier curve is flat there, since badly placed handles would let it
// bulge above or below 100 even with equal keys.
TEST(FunctionRangeEdits, extending_a_velocity_function_at_the_end_holds_the_end_value)
{
    KeyPreferences prefs(true, false);
    CSpline f(0.f, 0, 0.0, 10, 100.0, false);
    EXPECT_TRUE(f.ExtendDuration(21, false));
    EXPECT_EQ(Frames(f), (Doubles{0, 10, 20}));
    EXPECT_EQ(Values(f), (Doubles{0, 100, 100}));
    for (double frame : {12.0, 15.0, 19.0})
        EXPECT_NEAR(f.ValueAt(frame), 100.0, 1e-9);
    // The new key's left handle continues the old end's shape.
    EXPECT_EQ(SplineKey(f, 1)->GetLeftControlPoint()->GetEW(), 7.0);
}

// Growing from 11 to 16 frames at the start moves the old keys on by 5, to 5 and 15, and puts a
// key with the old first value at frame 0.
TEST(FunctionRangeEdits, extending_at_the_start_and_shortening_at_the_end)
{
    KeyPreferences prefs(true, false);
    auto f = MakeFunction<CInterpolation>({{0, 0}, {10, 100}});
    EXPECT_TRUE(f->ExtendDuration(16, true));
    EXPECT_EQ(Frames(*f), (Doubles{0, 5, 15}));
    EXPECT_EQ(Values(*f), (Doubles{0, 0, 100}));

    auto g = MakeFunction<CInterpolation>({{0, 0}, {5, 1}, {10, 2}, {15, 3}});
    // Shortening moves the last key instead of cutting the curve: the key with value 3 goes from
    // 15 to 10 and replaces the key of value 2 there.
    EXPECT_TRUE(g->ExtendDuration(11, false));
    EXPECT_EQ(Frames(*g), (Doubles{0, 5, 10}));
    EXPECT_EQ(Values(*g), (Doubles{0, 1, 3}));
}

// The end key itself moves to the new last frame, so no holding key is added. Inner keys keep
// their frames and have their values scaled by the ratio of the durations: growing from 11 to 21
// turns 50 into 50 * 11 / 21, about 26.2.
TEST(FunctionRangeEdits, extending_with_scale_keeps_both_ends_and_scales_the_inner_values)
{
    auto grow = MakeFunction<CInterpolation>({{0, 0}, {5, 50}, {10, 100}});
    EXPECT_TRUE(grow->ExtendDurationAndScale(21, false));
    EXPECT_EQ(Frames(*grow), (Doubles{0, 5, 20}));
    EXPECT_DOUBLE_EQ(grow->GetPointList()[1]->GetValue(), 50.0 * 11.0 / 21.0);
    EXPECT_EQ(grow->GetPointList()[2]->GetValue(), 100.0);

    // When shrinking, the distance to the end value is scaled instead. The key at 25 is 75 below
    // 100, which becomes 75 * 11 / 21, so its value is about 60.7. The key at 10 gives way to the
    // end key. Repeating the call returns false, because the duration is already 11.
    auto shrink = MakeFunction<CInterpolation>({{0, 0}, {5, 25}, {10, 50}, {20, 100}});
    EXPECT_TRUE(shrink->ExtendDurationAndScale(11, false));
    EXPECT_EQ(Frames(*shrink), (Doubles{0, 5, 10}));
    EXPECT_NEAR(shrink->GetPointList()[1]->GetValue(), 100.0 - 75.0 * 11.0 / 21.0, 1e-12);
    EXPECT_FALSE(shrink->ExtendDurationAndScale(11, false));
}

// Keys from frame 10 on move back by 3. Those at 10, 11 and 12 would land before frame 10 and are
// deleted; the key at 13 becomes the one at 10 and the key at 20 goes to 17. The key at 0 lies
// before the start frame and stays.
TEST(FunctionRangeEdits, a_negative_shift_deletes_the_keys_it_overruns)
{
    auto f = MakeFunction<CInterpolation>({{0, 0}, {10, 1}, {11, 2}, {12, 3}, {13, 4}, {20, 5}});
    f->OffsetPoints(10, -3);
    EXPECT_EQ(Frames(*f), (Doubles{0, 10, 17}));
    EXPECT_EQ(Values(*f), (Doubles{0, 4, 5}));
    f->OffsetPoints(5, 2);
    EXPECT_EQ(Frames(*f), (Doubles{0, 12, 19}));
}

// The second argument is a number of frames: 0 removes nothing, and 3 removes the keys at 5, 6 and
// 7. The duration returned is still 10, because the last key at 9 survives.
TEST(FunctionRangeEdits, clearing_a_range_returns_the_duration)
{
    auto f = MakeFunction<CInterpolation>({{0, 0}, {5, 1}, {6, 2}, {7, 3}, {9, 4}});
    EXPECT_EQ(f->ClearPoints(5, 0), 10);
    EXPECT_EQ(f->GetPointList().size(), 5u);
    EXPECT_EQ(f->ClearPoints(5, 3), 10);
    EXPECT_EQ(Frames(*f), (Doubles{0, 9}));
}

// The arguments after the source are its first frame, the number of frames and the target frame.
// Source keys at 0, 2 and 4 land on 10, 12 and 14, and the old key at 10 is replaced. An offset of
// 5 turns 1, 2, 4 into 6, 7, 9; a scale of 2 turns them into 2, 4, 8.
TEST(FunctionRangeEdits, pasting_a_range_replaces_keys_with_offset_or_scaled_copies)
{
    auto source = MakeFunction<CInterpolation>({{0, 1}, {2, 2}, {4, 4}});
    const struct
    {
        float offset, scale;
        Doubles values;
    } cases[] = {{5, 1, {0, 6, 7, 9, 20}}, {0, 2, {0, 2, 4, 8, 20}}};
    for (const auto& c : cases) {
        auto f = MakeFunction<CInterpolation>({{0, 0}, {10, 10}, {20, 20}});
        f->InsertFunctionRange(source.get(), 0, 5, 10, false, false, c.offset, c.scale);
        EXPECT_EQ(Frames(*f), (Doubles{0, 10, 12, 14, 20}));
        EXPECT_EQ(Values(*f), c.values);
    }
}

// The range of frames 0 to 4 has no source key at either edge, so the first flag adds keys at 10
// and 14 with the source's values there, 1 and 2. The copied keys in between do take the offset
// and become 6 and 7.
TEST(FunctionRangeEdits, boundary_keys_carry_the_source_values_unscaled)
{
    auto source = MakeFunction<CInterpolation>({{1, 1}, {2, 2}});
    auto f = MakeFunction<CInterpolation>({{0, 0}, {10, 10}, {20, 20}});
    f->InsertFunctionRange(source.get(), 0, 5, 10, true, false, 5, 1);
    EXPECT_EQ(Frames(*f), (Doubles{0, 10, 11, 12, 14, 20}));
    EXPECT_EQ(Values(*f), (Doubles{0, 1, 6, 7, 2, 20}));
}

// The second flag inserts instead of replacing: five frames are opened at frame 10, so the keys at
// 10 and 20 go to 15 and 25. The offset of 5 and scale of 2 have no effect in this mode, and the
// copies keep 1, 2 and 4.
TEST(FunctionRangeEdits, inserting_a_range_moves_the_later_keys_on)
{
    auto source = MakeFunction<CInterpolation>({{0, 1}, {2, 2}, {4, 4}});
    auto f = MakeFunction<CInterpolation>({{0, 0}, {10, 10}, {20, 20}});
    f->InsertFunctionRange(source.get(), 0, 5, 10, false, true, 5, 2);
    EXPECT_EQ(Frames(*f), (Doubles{0, 10, 12, 14, 15, 25}));
    EXPECT_EQ(Values(*f), (Doubles{0, 1, 2, 4, 10, 20}));
}

// Source and target are one object, so the range has to be read before the later keys are moved.
// The 11 frames from 10 on supply copies at 0 and 10, and the three original keys move on by 11.
TEST(FunctionRangeEdits, a_function_can_paste_a_range_of_its_own)
{
    auto f = MakeFunction<CInterpolation>({{0, 0}, {10, 10}, {20, 20}});
    f->InsertFunctionRange(f.get(), 10, 11, 0, false, true, 0, 1);
    EXPECT_EQ(Frames(*f), (Doubles{0, 10, 11, 21, 31}));
    EXPECT_EQ(Values(*f), (Doubles{10, 20, 0, 10, 20}));

    auto path = MakePath({{0, 0}, {10, 10}, {20, 20}});
    // The 3D version takes an offset per axis and has no scale.
    path->InsertFunctionRange(path.get(), 10, 11, 0, false, true, 0, 0, 0);
    EXPECT_EQ(Frames(*path), (Doubles{0, 10, 11, 21, 31}));
    EXPECT_EQ(Xs(*path), (std::vector<float>{10, 20, 0, 10, 20}));
}

// The pasted keys must be of the target's own point type, since SplineKey and the handle code
// depend on it. The new key at frame 5 also becomes the first key's neighbour, so that key's right
// handle may not reach past 5.
TEST(FunctionRangeEdits, keys_pasted_from_another_kind_become_keys_of_this_kind)
{
    auto source = MakeFunction<CInterpolation>({{0, 1}, {2, 2}});
    CSpline f(0.f, 0, 0.0, 20, 20.0, false);
    f.InsertFunctionRange(source.get(), 0, 3, 5, false, true, 0, 1);
    ASSERT_EQ(f.GetPointList().size(), 4u);
    for (CFunctionPoint* p : f.GetPointList())
        EXPECT_NE(dynamic_cast<CSplinePoint*>(p), nullptr);
    // The handles between neighbours stay within their frames.
    EXPECT_LE(SplineKey(f, 0)->GetRightControlPoint()->GetEW(), 5.0);
}

// Values are mapped linearly from their own lowest and highest onto the new range: 20 is halfway
// between 10 and 30, so it becomes 50.
TEST(FunctionRangeEdits, mapping_values_onto_a_range)
{
    auto f = MakeFunction<CInterpolation>({{0, 10}, {5, 20}, {10, 30}});
    f->mapImage(0, 100);
    EXPECT_EQ(Values(*f), (Doubles{0, 50, 100}));

    // Equal values leave no range to divide by, so the keys are spread evenly from the lower to
    // the upper limit instead. Handles have to follow their keys: the middle key's handle goes to
    // 50 too.
    auto flat = MakeFunction<CSpline>({{0, 5}, {5, 5}, {10, 5}});
    flat->mapImage(0, 100);
    EXPECT_EQ(Values(*flat), (Doubles{0, 50, 100}));
    EXPECT_EQ(SplineKey(*flat, 1)->GetLeftControlPoint()->GetNS(), 50.0);

    auto two = MakeFunction<CSpline>({{0, 5}, {5, 7}});
    two->mapImage(-1, 1);
    EXPECT_EQ(Values(*two), (Doubles{-1, 1}));
    EXPECT_EQ(SplineKey(*two, 1)->GetRightControlPoint()->GetNS(), 1.0);
}

// The flag decides whether the ends are fixed at all. When they are, missing keys are added at
// frame 0 with value 0 and at the last frame with value 100, while the keys at 3 and 8 stay. An
// empty function gets both ends.
TEST(FunctionRangeEdits, fixing_velocity_ends_starts_at_zero_and_ends_at_one_hundred)
{
    auto untouched = MakeFunction<CSpline>({{3, 20}, {8, 60}});
    untouched->FixFunctionEnds(11, false);
    EXPECT_EQ(Frames(*untouched), (Doubles{3, 8}));

    auto f = MakeFunction<CSpline>({{3, 20}, {8, 60}});
    f->FixFunctionEnds(11, true);
    EXPECT_EQ(Frames(*f), (Doubles{0, 3, 8, 10}));
    EXPECT_EQ(Values(*f), (Doubles{0, 20, 60, 100}));

    CSpline empty;
    empty.FixFunctionEnds(11, true);
    EXPECT_EQ(Frames(empty), (Doubles{0, 10}));
    EXPECT_EQ(Values(empty), (Doubles{0, 100}));

    // A lone key at frame 0 stays the start; the end is a copy.
    auto lone = MakeFunction<CSpline>({{0, 100}});
    lone->FixFunctionEnds(11, true);
    EXPECT_EQ(Frames(*lone), (Doubles{0, 10}));
    EXPECT_EQ(Values(*lone), (Doubles{0, 100}));
}

// The new last frame is 10, so the keys at 15 and 20 lie beyond it. They must not remain behind
// the new end key, or the list would no longer rise in time.
TEST(FunctionRangeEdits, fixing_ends_before_the_last_keys_keeps_the_keys_in_order)
{
    auto moved = MakeFunction<CSpline>({{0, 0}, {5, 50}, {15, 80}, {20, 100}});
    moved->FixFunctionEnds(11, true);
    EXPECT_EQ(Frames(*moved), (Doubles{0, 5, 10}));
    EXPECT_EQ(Values(*moved), (Doubles{0, 50, 100}));

    // Here the last key has 80 instead of 100, and the frames come out the same way.
    auto copied = MakeFunction<CSpline>({{0, 0}, {5, 50}, {15, 80}});
    copied->FixFunctionEnds(11, true);
    EXPECT_EQ(Frames(*copied), (Doubles{0, 5, 10}));

    // The same holds before frame 0: the keys at -4 and -2 leave a single start key at 0.
    auto early = MakeFunction<CSpline>({{-4, 10}, {-2, 20}, {6, 60}});
    early->FixFunctionEnds(11, true);
    EXPECT_EQ(Frames(*early), (Doubles{0, 6, 10}));
}

// A rising function is left alone, uneven steps included. In the second one the values fall from
// 80 to 60, so its three keys are spread evenly to 0, 50 and 100, and the handles must end up
// within 0 to 100.
TEST(FunctionRangeEdits, fixing_the_velocity_scale_spreads_a_function_that_is_not_rising)
{
    auto rising = MakeFunction<CSpline>({{0, 0}, {5, 30}, {10, 100}});
    rising->FixVelocityScale();
    EXPECT_EQ(Values(*rising), (Doubles{0, 30, 100}));

    auto f = MakeFunction<CSpline>({{0, 0}, {5, 80}, {10, 60}});
    SetHandles(*f, 1, {4, 70}, {6, 90});
    f->FixVelocityScale();
    EXPECT_EQ(Values(*f), (Doubles{0, 50, 100}));
    for (CFunctionPoint* p : f->GetPointList()) {
        EXPECT_GE(p->GetLeftControlPoint()->GetNS(), 0.0);
        EXPECT_LE(p->GetRightControlPoint()->GetNS(), 100.0);
    }
}

// A shift in time takes handles along, from frame 8 to 11. Adding to the values does not: the key
// rises to 125 while its left handle stays at 120, so a caller who wants the shape kept has to
// move the handles as well.
TEST(FunctionRangeEdits, shifting_moves_handles_and_offsetting_values_leaves_them)
{
    CSpline f(0.f, 0, 0.0, 12, 120.0, false);
    f.shiftAllKeyFrames(3);
    EXPECT_EQ(Frames(f), (Doubles{3, 15}));
    EXPECT_EQ(SplineKey(f, 1)->GetLeftControlPoint()->GetEW(), 11.0);
    f.OffsetFunction(5);
    EXPECT_EQ(Values(f), (Doubles{5, 125}));
    EXPECT_EQ(SplineKey(f, 1)->GetLeftControlPoint()->GetNS(), 120.0);
}

// The right handle at frame 20 lies past the next key at 12, and the left handle at -3 lies before
// the previous key at 0. Their frames are clipped to those keys, while their values of 5 and 100
// are kept.
TEST(FunctionRangeEdits, adjacent_handles_are_kept_between_their_keys)
{
    CSpline f(0.f, 0, 0.0, 12, 120.0, false);
    SetHandles(f, 0, {0, 0}, {20, 5});
    SetHandles(f, 1, {-3, 100}, {12, 120});
    FixAdjacentControlPoint(SplineKey(f, 0), SplineKey(f, 1));
    EXPECT_EQ(*SplineKey(f, 0)->GetRightControlPoint(), C2DPoint(12, 5));
    EXPECT_EQ(*SplineKey(f, 1)->GetLeftControlPoint(), C2DPoint(0, 100));
}

// The calls build on one another. Stretching moves the inner key to 10; scaling then keeps its
// frame but lowers its value to 50 * 21 / 31, about 33.9; extending with neither flag moves the
// end key back to 20.
TEST(FunctionRangeEdits, change_duration_chooses_stretch_scale_or_extend)
{
    auto f = MakeFunction<CInterpolation>({{0, 0}, {5, 50}, {10, 100}});
    f->ChangeDuration(21, false, true, false);
    EXPECT_EQ(Frames(*f), (Doubles{0, 10, 20}));
    f->ChangeDuration(31, true, false, false);
    EXPECT_EQ(Frames(*f), (Doubles{0, 10, 30}));
    EXPECT_LT(f->GetPointList()[1]->GetValue(), 50.0);
    f->ChangeDuration(21, false, false, false);
    EXPECT_EQ(Frames(*f), (Doubles{0, 10, 20}));
}

TEST(Function3DRangeEdits, extending_at_either_end_holds_the_end_position)
{
    KeyPreferences prefs(true, false);
    auto atStart = MakePath({{0, 0}, {10, 10}});
    atStart->ExtendDuration(16, true);
    EXPECT_EQ(Frames(*atStart), (Doubles{0, 5, 15}));
    EXPECT_EQ(Xs(*atStart), (std::vector<float>{0, 0, 10}));
    EXPECT_EQ(atStart->GetPointList()[1]->GetPointNumber(), 1);

    // The first two keys share a position, so the path already rests at its start. The first key
    // stays at 0, the others move on by 5, and no extra key appears at 5.
    auto onPath = MakePath({{0, 0}, {1, 0}, {10, 10}});
    onPath->ExtendDuration(16, true);
    EXPECT_EQ(Frames(*onPath), (Doubles{0, 6, 15}));

    auto atEnd = MakePath({{0, 0}, {10, 10}});
    atEnd->ExtendDuration(16, false);
    EXPECT_EQ(Frames(*atEnd), (Doubles{0, 10, 15}));
    EXPECT_EQ(Xs(*atEnd), (std::vector<float>{0, 10, 10}));

    auto shorter = MakePath({{0, 0}, {5, 1}, {10, 2}, {15, 3}});
    shorter->ExtendDuration(11, false);
    EXPECT_EQ(Frames(*shorter), (Doubles{0, 5, 10}));
    EXPECT_EQ(Xs(*shorter), (std::vector<float>{0, 1, 3}));
}

// Keys locked in time are rounded to whole frames, free keys keep their exact time. That is why
// the free key at 1.5 may go to 3 and another one below to 1.75.
TEST(Function3DRangeEdits, stretching_merges_locked_keys_and_keeps_free_keys_in_order)
{
    auto doubled = MakePath({{0, 0}, {1, 1}, {1.5, 2}, {3, 3}});
    doubled->GetPointList()[2]->SetLockInTime(false);
    doubled->StretchDuration(2.0, 0);
    EXPECT_EQ(Frames(*doubled), (Doubles{0, 2, 3, 6}));

    // The locked keys at 4 and 5 both end up on frame 1, and here the later one survives, unlike
    // in a 1D stretch. The first key is an exception: in the next case the key that falls on frame
    // 0 is dropped and the first key stays.
    auto merged = MakePath({{0, 0}, {4, 4}, {5, 5}, {12, 12}});
    merged->StretchDuration(0.25, 0);
    EXPECT_EQ(Frames(*merged), (Doubles{0, 1, 3}));
    EXPECT_EQ(Xs(*merged), (std::vector<float>{0, 5, 12}));

    auto ontoFirst = MakePath({{0, 0}, {1, 1}, {8, 8}});
    ontoFirst->StretchDuration(0.25, 0);
    EXPECT_EQ(Xs(*ontoFirst), (std::vector<float>{0, 8}));

    // The locked key goes from 3 to 1.5 and is rounded up to 2, which puts it behind the free key
    // at 1.75. The two have to change places so that the frames still rise.
    auto carried = MakePath({{0, 0}, {3, 3}, {3.5, 4}, {10, 10}});
    carried->GetPointList()[2]->SetLockInTime(false);
    carried->StretchDuration(0.5, 0);
    EXPECT_EQ(Frames(*carried), (Doubles{0, 1.75, 2, 5}));
}

TEST(Function3DRangeEdits, stretching_to_a_duration_needs_a_last_key_after_frame_zero)
{
    auto f = MakePath({{0, 0}, {5, 1}, {10, 2}});
    f->ChangeDuration(short(21), true, false);
    EXPECT_EQ(Frames(*f), (Doubles{0, 10, 20}));

    // The last key lies within frame 0, so there is no whole frame of length to scale from, and
    // the keys stay as they are.
    auto tight = MakePath({{0, 0}, {0.5, 1}});
    tight->StretchDuration(short(10));
    EXPECT_EQ(Frames(*tight), (Doubles{0, 0.5}));
}

TEST(Function3DRangeEdits, shifting_and_clearing_ranges)
{
    auto f = MakePath({{0, 0}, {10, 1}, {11, 2}, {12, 3}, {13, 4}, {20, 5}});
    f->OffsetPoints(10, -3);
    EXPECT_EQ(Frames(*f), (Doubles{0, 10, 17}));
    EXPECT_EQ(Xs(*f), (std::vector<float>{0, 4, 5}));
    f->shiftAllKeyFrames(2);
    EXPECT_EQ(Frames(*f), (Doubles{2, 12, 19}));
    C3DPoint offset(1, 2, 3);
    f->OffsetFunction(offset);
    EXPECT_EQ(f->ValueAt(2), C3DPoint(1, 2, 3));
}

// The first flag asks for boundary keys, but the source has keys at both edges of the range, so
// none are added and the offset of 100 reaches the three copies. Inserting ignores the offset, as
// it does in 1D.
TEST(Function3DRangeEdits, pasting_a_range_replaces_or_inserts_keys)
{
    auto source = MakePath({{0, 1}, {2, 2}, {4, 4}});
    auto replaced = MakePath({{0, 0}, {10, 10}, {20, 20}});
    replaced->InsertFunctionRange(source.get(), 0, 5, 10, true, false, 100, 0, 0);
    EXPECT_EQ(Frames(*replaced), (Doubles{0, 10, 12, 14, 20}));
    EXPECT_EQ(Xs(*replaced), (std::vector<float>{0, 101, 102, 104, 20}));

    auto inserted = MakePath({{0, 0}, {10, 10}, {20, 20}});
    inserted->InsertFunctionRange(source.get(), 0, 5, 10, false, true, 100, 0, 0);
    EXPECT_EQ(Frames(*inserted), (Doubles{0, 10, 12, 14, 15, 25}));
    EXPECT_EQ(Xs(*inserted), (std::vector<float>{0, 1, 2, 4, 10, 20}));

    // Without source keys at the edges, boundary keys appear at 10 and 14 with X values 1 and 2,
    // free of the offset.
    auto sparse = MakePath({{1, 1}, {2, 2}});
    auto bounded = MakePath({{0, 0}, {10, 10}, {20, 20}});
    bounded->InsertFunctionRange(sparse.get(), 0, 5, 10, true, false, 100, 0, 0);
    EXPECT_EQ(Frames(*bounded), (Doubles{0, 10, 11, 12, 14, 20}));
    EXPECT_EQ(Xs(*bounded), (std::vector<float>{0, 1, 101, 102, 2, 20}));
}

TEST(Function3DRangeEdits, copies_take_keys_settings_and_the_sampled_path)
{
    C3DInterpolation source(C3DPoint(1, 1, 1), 0, C3DPoint(0, 0, 0), 10, C3DPoint(10, 0, 0), true);
    // Duplicate returns a new object that the caller owns. With true it copies the keys, and the
    // copy can give its sampled curve at once; with false the result has no keys.
    std::unique_ptr<C3DFunction> copy(source.Duplicate(true));
    EXPECT_EQ(Frames(*copy), (Doubles{0, 10}));
    EXPECT_TRUE(copy->IsDepthLocked());
    EXPECT_EQ(copy->GetFunctionResolution(), 1);
    EXPECT_EQ(copy->getDefaultValue(), C3DPoint(1, 1, 1));
    EXPECT_EQ(copy->GetDiscretizedCurve().GetCurvePointCount(), 2);
    std::unique_ptr<C3DFunction> empty(source.Duplicate(false));
    EXPECT_TRUE(empty->GetPointList().empty());
}
