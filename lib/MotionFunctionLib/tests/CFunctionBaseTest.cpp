/*
 * Exercises the behaviour that key-based functions share, through the concrete kinds
 * CInterpolation and CSpline, and the sample list CDiscretizedCurve. Most tests build a function
 * from {frame, value, constant} entries with MakeFunction, call one operation and then compare
 * frames, values or key numbers. Keys stay sorted by frame and their numbers follow that order, so
 * an insertion or removal shifts the numbers behind it. Tests that go through MakeKeyPoint or
 * DuplicatePoint construct a KeyPreferences first; with its second argument true, new keys come
 * out constant.
 */
#include "SPO_TestSupport.h"

#include <gtest/gtest.h>

TEST(CFunctionBase, a_function_without_keys_answers_its_default_value)
{
    CInterpolation f;
    f.setDefaultValue(7.5f);
    // 7.5 is exact in both float and double, so the float default can be compared without a
    // tolerance.
    for (double frame : {-3.0, 0.0, 12.25})
        EXPECT_EQ(f.ValueAt(frame), 7.5);
    EXPECT_EQ(f.GetDuration(), 0);
    EXPECT_EQ(f.GetSegmentKeyPoint(4.0), nullptr);
}

TEST(CFunctionBase, a_single_key_answers_its_value_everywhere)
{
    auto f = MakeFunction<CSpline>({{5, 42}});
    // With one key there is no segment to interpolate, so frames before, on and after frame 5 give
    // the same value.
    for (double frame : {-1.0, 5.0, 100.0})
        EXPECT_EQ(f->ValueAt(frame), 42.0);
}

TEST(CFunctionBase, evaluation_clamps_outside_the_keys_and_steps_after_constant_keys)
{
    //  value
    //  100 |          *.            keys (0, 0, constant), (10, 100), (20, 50)
    //   50 |          |   '-.*
    //    0 *----------+
    //      0         10     20
    auto f = MakeFunction<CInterpolation>({{0, 0, true}, {10, 100}, {20, 50}});
    // The constant key at 0 holds its value right up to the next key, hence 0 at 9.99 and 100 at
    // 10. Frame 15 is halfway from 100 to 50, which gives 75. Frames -3 and 25 take the nearest
    // end key's value.
    const struct
    {
        double frame, value;
    } cases[] = {{-3, 0}, {0, 0}, {9.99, 0}, {10, 100}, {15, 75}, {20, 50}, {25, 50}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(f->ValueAt(c.frame), c.value) << "frame " << c.frame;
}

TEST(CFunctionBase, segment_key_lookup_answers_the_key_opening_the_segment)
{
    auto f = MakeFunction<CInterpolation>({{2, 0}, {6, 1}, {9, 2}});
    const auto& keys = f->GetPointList();
    // Frames before the first key or after the last one lie in no segment and give null.
    EXPECT_EQ(f->GetSegmentKeyPoint(-1.0), nullptr);
    EXPECT_EQ(f->GetSegmentKeyPoint(1.0), nullptr);
    EXPECT_EQ(f->GetSegmentKeyPoint(9.5), nullptr);
    // A frame exactly on a key belongs to the segment that key opens, not to the one it closes:
    // 6.0 answers keys[1], not keys[0].
    EXPECT_EQ(f->GetSegmentKeyPoint(6.0), keys[1]);
    EXPECT_EQ(f->GetSegmentKeyPoint(7.5), keys[1]);
    EXPECT_EQ(f->GetSegmentKeyPoint(2.5), keys[0]);
}

TEST(CFunctionBase, key_lookups_find_exact_frames_and_numbers_only)
{
    auto f = MakeFunction<CInterpolation>({{0, 0}, {11.7, 3}, {12, 1}});
    EXPECT_EQ(f->GetKeyPointNumber(12.0), 2);
    EXPECT_EQ(f->GetKeyPointNumber(12.5), -1);
    // A lookup does not round: the key at 11.7 is not found at 11.0, nor the one at 12 at 12.5.
    EXPECT_FALSE(f->IsKeyPoint(11.0));
    EXPECT_EQ(f->GetKeyPoint(1), f->GetPointList()[1]);
    EXPECT_EQ(f->GetKeyPoint(3), nullptr);
    // The duration is the whole part of the last key's frame plus one, because frame 0 counts too:
    // 12 gives 13 and 11.7 gives 12.
    EXPECT_EQ(f->GetDuration(), 13);
    EXPECT_EQ(MakeFunction<CInterpolation>({{0, 0}, {11.7, 3}})->GetDuration(), 12);
}

TEST(CFunctionBase, clearing_a_key_reports_whether_there_was_one)
{
    auto f = MakeFunction<CInterpolation>({{0, 0}, {4, 1}, {8, 2}});
    // The argument is a frame, not a key number. Removing the key at 4 moves the key at 8 from
    // number 2 to number 1.
    EXPECT_FALSE(f->ClearKeyPoint(5.0));
    EXPECT_TRUE(f->ClearKeyPoint(4.0));
    EXPECT_EQ(Frames(*f), (std::vector<double>{0, 8}));
    EXPECT_EQ(Numbers(*f), (std::vector<short>{0, 1}));
}

TEST(CFunctionBase, making_a_key_within_the_tolerance_of_the_curve_changes_nothing)
{
    KeyPreferences prefs(true, false);
    auto f = MakeFunction<CInterpolation>({{0, 0}, {10, 100}});
    // The curve is at 50 on frame 5, so 50.005 is only 0.005 away, under the tolerance of 0.01. No
    // key is made and -1 is returned in place of a key number.
    EXPECT_EQ(f->MakeKeyPoint(5, 50.005, true, 0.01, false), -1);
    EXPECT_EQ(f->GetPointList().size(), 2u);

    // 80 is 30 away from the curve, so the key is made and its number, 1, comes back.
    EXPECT_EQ(f->MakeKeyPoint(5, 80, true, 0.01, false), 1);
    EXPECT_EQ(Values(*f), (std::vector<double>{0, 80, 100}));
    // An existing key is moved whatever the tolerance.
    EXPECT_EQ(f->MakeKeyPoint(5, 80.001, true, 0.01, false), 1);
    EXPECT_DOUBLE_EQ(f->ValueAt(5), 80.001);
}

TEST(CFunctionBase, new_keys_follow_the_constant_key_preference_unless_the_function_forbids_it)
{
    KeyPreferences prefs(true, true);
    auto f = MakeFunction<CSpline>({{0, 0}, {10, 100}});
    f->MakeKeyPoint(4, 9, false, 0, false);
    EXPECT_TRUE(f->GetPointList()[1]->IsConstantKeyFrame());

    // The preference still asks for constant keys here, but the function's own setting wins over
    // it.
    f->SetNeverCreateConstantKeyFrame(true);
    EXPECT_FALSE(f->CanCreateConstantKeyFrame());
    f->MakeKeyPoint(6, 9, false, 0, false);
    EXPECT_FALSE(f->GetPointList()[2]->IsConstantKeyFrame());
}

TEST(CFunctionBase, duplicating_a_key_copies_its_value_and_constant_flag)
{
    KeyPreferences prefs(true, false);
    auto f = MakeFunction<CInterpolation>({{0, 0}, {4, 40, true}, {10, 100}});
    // The new key at 8 falls between those at 4 and 10, so its number is 2.
    EXPECT_EQ(f->DuplicatePoint(4, 8, false), 2);
    EXPECT_EQ(f->ValueAt(8), 40.0);
    EXPECT_TRUE(f->GetPointList()[2]->IsConstantKeyFrame());
    // With keySource, a source without key is keyed first, on the curve.
    EXPECT_EQ(f->DuplicatePoint(2, 9, true), 4);
    EXPECT_TRUE(f->IsKeyPoint(2));
    EXPECT_DOUBLE_EQ(f->ValueAt(9), 20.0);
}

TEST(CFunctionBase, frame_from_value_searches_forward_and_fills_only_an_empty_curve)
{
    // A rising velocity-like curve: 0 at frame 0, 100 at frame 10.
    auto f = std::make_unique<CSpline>(0.f, 0, 0.0, 10, 100.0, true);
    CDiscretizedCurve curve;
    // The curve is empty, so the call samples the function into it: one starting sample and 35 for
    // the single segment. The later calls search those same samples. The tolerance of 0.05 is far
    // below the average sample spacing of 10/35, about 0.29 frames.
    const double frame = f->FrameFromValue(curve, 50.0, 0.0);
    EXPECT_NEAR(frame, 5.0, 0.05);
    EXPECT_EQ(curve.GetCurveLength(), 1 + 35);
    // A value the curve does not reach gives -1.
    EXPECT_EQ(f->FrameFromValue(curve, 150.0, 0.0), -1.0);
    // The search starts at frame 6, and the rising line meets 75 after that, at 7.5.
    EXPECT_NEAR(f->FrameFromValue(curve, 75.0, 6.0), 7.5, 0.05);

    // A curve the caller filled is used as it is.
    CDiscretizedCurve single;
    single.AppendCurvePoint(CCurvePoint{3.0, 50.0, false});
    // Frame 3 proves that the function was not sampled again, since its own curve meets 50 near
    // frame 5. A lone sample matches only its exact value, so 49 finds nothing.
    EXPECT_EQ(f->FrameFromValue(single, 50.0, 0.0), 3.0);
    EXPECT_EQ(f->FrameFromValue(single, 49.0, 0.0), -1.0);
}

TEST(CFunctionBase, resequencing_numbers_keys_and_handles_by_index)
{
    auto f = MakeFunction<CSpline>({{0, 0}, {5, 1}, {9, 2}});
    for (CFunctionPoint* p : f->GetPointList()) {
        // The numbers are spoilt on purpose so that Resequence has to rewrite them. Key i gets
        // number i and the handle identifiers 2i and 2i + 1, so key 2 has 4 and 5.
        p->SetPointNumber(77);
        p->SetLeftControlPointID(99);
    }
    f->Resequence();
    EXPECT_EQ(Numbers(*f), (std::vector<short>{0, 1, 2}));
    for (short i = 0; i < 3; ++i) {
        EXPECT_EQ(f->GetPointList()[size_t(i)]->GetLeftControlPointID(), 2 * i);
        EXPECT_EQ(f->GetPointList()[size_t(i)]->GetRightControlPointID(), 2 * i + 1);
    }
}

TEST(CDiscretizedCurve, min_and_max_scan_every_sample)
{
    CDiscretizedCurve curve;
    // An empty curve answers 0 and does not fail.
    EXPECT_EQ(curve.GetMin(), 0.0);
    for (double v : {3.0, -2.0, 8.0})
        curve.AppendCurvePoint(CCurvePoint{0, v, false});
    EXPECT_EQ(curve.GetMin(), -2.0);
    EXPECT_EQ(curve.GetMax(), 8.0);
    // Duplicate hands over a raw pointer that the caller owns.
    std::unique_ptr<CDiscretizedCurve> copy(curve.Duplicate());
    EXPECT_EQ(copy->GetCurveLength(), 3);
    CCurvePoint p;
    // Index 3 is one past the last sample and is refused.
    EXPECT_FALSE(copy->GetCurvePoint(3, p));
}
