/*
 * Exercises CSpline, whose keys carry a left and a right Bezier handle that shape the segments
 * between them. Evaluation has to find the curve parameter for a frame before it can read the
 * value, so many comparisons allow a small error. Key i normally owns the handle identifiers 2i
 * and 2i + 1, and the tests check that insertion, removal and copying keep positions and
 * identifiers in step. ExpectHandle compares one handle with its expected frame, value and
 * identifier.
 */
#include "SPO_TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {
// Bisection reads the curve at 1/128 of a segment, joined by straight pieces.
constexpr double kBisection = 0.15;

// ASSERT_NE works only in a function returning void and leaves just this helper, so the calling
// test goes on after a missing handle.
void ExpectHandle(const CUIControlPoint* h, double frame, double value, short id)
{
    ASSERT_NE(h, nullptr);
    EXPECT_NEAR(h->GetEW(), frame, 1e-9);
    EXPECT_NEAR(h->GetNS(), value, 1e-9);
    EXPECT_EQ(h->GetControlPointID(), id);
}
} // namespace

TEST(CSpline, two_key_constructor_gives_an_ease_in_and_out)
{
    // The last argument chooses between eased handles (false) and a straight line (true). Eased
    // handles lie a third of the segment away, 12 / 3 = 4 frames, at their own key's value, so the
    // curve is flat at both keys.
    CSpline f(0.f, 0, 0.0, 12, 120.0, false);
    ExpectHandle(SplineKey(f, 0)->GetLeftControlPoint(), -4, 0, 0);
    ExpectHandle(SplineKey(f, 0)->GetRightControlPoint(), 4, 0, 1);
    ExpectHandle(SplineKey(f, 1)->GetLeftControlPoint(), 8, 120, 2);
    ExpectHandle(SplineKey(f, 1)->GetRightControlPoint(), 16, 120, 3);
    EXPECT_DOUBLE_EQ(f.ValueAt(6), 60.0);
    // The frames are evenly spaced in the parameter, so frame 2 is t = 1/6 and the value is 120 *
    // (3t² - 2t³), about 8.9. The straight line would be at 20.
    EXPECT_LT(f.ValueAt(2), 20.0); // slow start
    // The ease is symmetric about its middle, so frames equally far from the two ends add up to
    // 120: 18.75 at frame 3 and 101.25 at frame 9.
    EXPECT_NEAR(f.ValueAt(3) + f.ValueAt(9), 120.0, kBisection);

    CSpline straight(0.f, 0, 0.0, 12, 120.0, true);
    for (double frame : {1.0, 3.0, 7.5, 11.0})
        EXPECT_NEAR(straight.ValueAt(frame), 10.0 * frame, 1e-9);
}

TEST(CSpline, a_constant_key_makes_a_step_and_samples_hold_its_value)
{
    CSpline f(0.f, 0, 0.0, 12, 120.0, false);
    f.SetConstantKeyFrame(0, true);
    EXPECT_EQ(f.ValueAt(11.9), 0.0);
    EXPECT_EQ(f.ValueAt(12), 120.0);

    CDiscretizedCurve curve;
    // Four steps per segment and the starting sample make five. The first four belong to the
    // constant key and hold its value; the fifth is the closing key, which is not constant.
    f.DiscretizeCurve(curve, 4);
    ASSERT_EQ(curve.GetCurveLength(), 5);
    CCurvePoint p;
    for (int i = 0; i < 4; ++i) {
        curve.GetCurvePoint(i, p);
        EXPECT_EQ(p.value, 0.0);
        EXPECT_TRUE(p.constant);
    }
    curve.GetCurvePoint(4, p);
    EXPECT_EQ(p.frame, 12.0);
    EXPECT_EQ(p.value, 120.0);
    EXPECT_FALSE(p.constant);
}

TEST(CSpline, sampling_pulls_back_handles_that_reach_past_the_other_key)
{
    CSpline f(0.f, 0, 0.0, 10, 100.0, true);
    // With the handle at frame 30 the curve would run past frame 10 and come back, giving several
    // values for one frame. Sampling has to keep the frames rising and within the segment.
    SetHandles(f, 0, {0, 0}, {30, 60}); // three times the segment's length
    CDiscretizedCurve curve;
    f.DiscretizeCurve(curve, 35);
    ASSERT_EQ(curve.GetCurveLength(), 36);
    CCurvePoint previous;
    curve.GetCurvePoint(0, previous);
    for (int i = 1; i < curve.GetCurveLength(); ++i) {
        CCurvePoint p;
        curve.GetCurvePoint(i, p);
        EXPECT_GE(p.frame, previous.frame);
        EXPECT_LE(p.frame, 10.0);
        previous = p;
    }
    // The function itself keeps its handle.
    EXPECT_EQ(SplineKey(f, 0)->GetRightControlPoint()->GetEW(), 30.0);
}

TEST(CSpline, inserting_with_keep_shape_leaves_the_curve_unchanged)
{
    CSpline f(0.f, 0, 0.0, 12, 120.0, false);
    std::vector<double> before;
    const double frames[] = {1, 2, 4, 5, 6, 8, 10, 11};
    // These values are read before the insertion, because keeping the shape means changing the
    // neighbours' handles too.
    for (double frame : frames)
        before.push_back(f.ValueAt(frame));
    // The arguments are linear handles, constant, frame, value and keep shape. The value comes
    // from the curve itself, since only a key lying on the curve can leave it unchanged.
    f.AddPoint(false, false, 3, f.ValueAt(3), true);
    ASSERT_EQ(f.GetPointList().size(), 3u);
    for (size_t i = 0; i < std::size(frames); ++i)
        EXPECT_NEAR(f.ValueAt(frames[i]), before[i], kBisection) << "frame " << frames[i];
    EXPECT_EQ(Numbers(f), (std::vector<short>{0, 1, 2}));
    EXPECT_EQ(SplineKey(f, 1)->GetRightControlPointID(), 3);
}

TEST(CSpline, inserting_with_linear_handles_puts_them_on_the_key_and_keeps_the_neighbours)
{
    CSpline f(0.f, 0, 0.0, 12, 120.0, false);
    // Linear handles take precedence over the keep-shape flag, which is also set here. The
    // neighbours' handles stay where they were, but the last key's left handle goes from
    // identifier 2 to 4 as its key becomes number 2.
    f.AddPoint(true, false, 6, 10, true);
    ExpectHandle(SplineKey(f, 1)->GetLeftControlPoint(), 6, 10, 2);
    ExpectHandle(SplineKey(f, 1)->GetRightControlPoint(), 6, 10, 3);
    ExpectHandle(SplineKey(f, 0)->GetRightControlPoint(), 4, 0, 1);
    ExpectHandle(SplineKey(f, 2)->GetLeftControlPoint(), 8, 120, 4);
}

TEST(CSpline, inserting_at_the_ends_aims_a_third_of_the_way_to_the_neighbour)
{
    CSpline f(0.f, 0, 0.0, 12, 120.0, false);
    // The new key is 9 frames and 30 in value beyond (12, 120), so a third is 3 frames and 10. The
    // old last key's right handle is aimed at (15, 130) and the new key's left handle back at (18,
    // 140). The outer handle, which shapes no segment, is left at (0, 0).
    f.AddPoint(false, false, 21, 150, false);
    ExpectHandle(SplineKey(f, 1)->GetRightControlPoint(), 15, 130, 3);
    ExpectHandle(SplineKey(f, 2)->GetLeftControlPoint(), 18, 140, 4);
    ExpectHandle(SplineKey(f, 2)->GetRightControlPoint(), 0, 0, 5);

    // The same rule mirrored: from (-3, 30) to (0, 0) a third is 1 frame and 10 in value, giving
    // (-2, 20) and (-1, 10).
    f.AddPoint(false, false, -3, 30, false);
    ExpectHandle(SplineKey(f, 0)->GetRightControlPoint(), -2, 20, 1);
    ExpectHandle(SplineKey(f, 1)->GetLeftControlPoint(), -1, 10, 2);
    ExpectHandle(SplineKey(f, 0)->GetLeftControlPoint(), 0, 0, 0);

    CSpline empty;
    // The first key of an empty function has no neighbour to aim at, so its left handle sits on
    // the key.
    empty.AddPoint(false, true, 4, 2, false);
    ExpectHandle(SplineKey(empty, 0)->GetLeftControlPoint(), 4, 2, 0);
    EXPECT_TRUE(empty.GetPointList()[0]->IsConstantKeyFrame());
}

TEST(CSpline, removing_a_key_shifts_identifiers_but_the_last_right_handle_keeps_its_own)
{
    auto f = MakeFunction<CSpline>({{0, 0}, {5, 1}, {9, 2}});
    f->RemovePoint(1);
    EXPECT_EQ(Frames(*f), (std::vector<double>{0, 9}));
    EXPECT_EQ(SplineKey(*f, 0)->GetLeftControlPointID(), 0);
    EXPECT_EQ(SplineKey(*f, 0)->GetRightControlPointID(), 1);
    EXPECT_EQ(SplineKey(*f, 1)->GetLeftControlPointID(), 2);
    // The former key 2 had identifiers 4 and 5. Its left one drops to 2, but the right one stays
    // 5, so 2i + 1 must not be assumed for the last right handle after a removal.
    EXPECT_EQ(SplineKey(*f, 1)->GetRightControlPointID(), 5);
    f->RemovePoint(4);
    EXPECT_EQ(f->GetPointList().size(), 2u);
}

TEST(CSpline, moving_a_key_carries_its_handles_along_in_value)
{
    CSpline f(0.f, 0, 0.0, 12, 120.0, false);
    double value = 130;
    double frame = 0;
    // The key rises from 120 to 130 and both handles rise by the same 10. Their frames do not
    // change, and the key's own frame is reported back through the last argument.
    f.MovePoint(1, value, frame);
    EXPECT_EQ(frame, 12.0);
    ExpectHandle(SplineKey(f, 1)->GetLeftControlPoint(), 8, 130, 2);
    ExpectHandle(SplineKey(f, 1)->GetRightControlPoint(), 16, 130, 3);
}

TEST(CSpline, root_finding_locates_the_parameter_of_a_frame)
{
    //  a straight segment 0..9 with handles at frames 3 and 6: X(t) = 9t
    CSpline f(0.f, 0, 0.0, 9, 9.0, true);
    SetHandles(f, 0, {0, 0}, {3, 3});
    SetHandles(f, 1, {6, 6}, {9, 9});
    EXPECT_NEAR(CSpline::FindParameter(SplineKey(f, 0), SplineKey(f, 1), 3.0), 1.0 / 3.0, 1e-12);

    double r[3];
    int count = 0;
    // The coefficients expand (t - 0.2)(t - 0.5)(t - 0.9). The roots are sorted before comparing,
    // so their order is not part of what is checked.
    CSpline::FindCubicRealRoots(1, -1.6, 0.73, -0.09, r[0], r[1], r[2], count);
    ASSERT_EQ(count, 3);
    std::sort(r, r + 3);
    EXPECT_NEAR(r[0], 0.2, 1e-9);
    EXPECT_NEAR(r[1], 0.5, 1e-9);
    EXPECT_NEAR(r[2], 0.9, 1e-9);
    // t² - 3t + 2 has the roots 1 and 2. Only the first two entries are written and sorted.
    CSpline::FindQuadRealRoots(1, -3, 2, r[0], r[1], count);
    std::sort(r, r + 2);
    EXPECT_NEAR(r[0], 1.0, 1e-12);
    EXPECT_NEAR(r[1], 2.0, 1e-12);

    // Frames just outside the segment still give a parameter within it.
    const double t = CSpline::FindParameter(SplineKey(f, 0), SplineKey(f, 1), 9.0 + 1e-9);
    EXPECT_GE(t, 0.0);
    EXPECT_LE(t, 1.0);
}

TEST(CSpline, tangent_is_the_unit_direction_of_the_curve)
{
    CSpline f(0.f, 0, 0.0, 10, 10.0, true);
    // The curve rises by 1 per frame, so its direction (1, 1) scaled to length 1 is the square
    // root of 0.5 on both axes.
    const C2DPoint t = f.GetTangentAtFrame(4.0);
    EXPECT_NEAR(t.GetEW(), std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(t.GetNS(), std::sqrt(0.5), 1e-9);
    // There is no key 2, and frame -4 lies before the first key. Both give the zero vector instead
    // of a direction.
    EXPECT_EQ(f.GetTangentAtFrame(0, 2, 4.0), C2DPoint());
    EXPECT_EQ(f.GetTangentAtFrame(-4.0), C2DPoint());
}

TEST(CSpline, a_key_placed_by_tangent_gets_a_one_frame_run)
{
    CSplinePoint p;
    // Only the tangent's slope counts, not its length or sign: -4 / -2 is 2 per frame. The handles
    // therefore lie one frame either side of (5, 2), at 2 - 2 = 0 and 2 + 2 = 4.
    p.SetKeyPointValue(5, 2, C2DPoint(-2, -4));
    ExpectHandle(p.GetLeftControlPoint(), 4, 0, 0);
    ExpectHandle(p.GetRightControlPoint(), 6, 4, 0);
    // A zero tangent has no slope, so the handle falls back onto the key.
    p.SetKeyPointValue(5, 2, C2DPoint());
    ExpectHandle(p.GetLeftControlPoint(), 5, 2, 0);
}

TEST(CSpline, duplicating_a_key_copies_its_handles_to_the_destination)
{
    KeyPreferences prefs(true, false);
    CSpline f(0.f, 0, 0.0, 12, 120.0, false);
    f.AddPoint(true, false, 20, 50, false);
    // A key already exists at 20 and is overwritten. The source's handles at 8 and 16 are carried
    // along by the 8 frames between the keys, to 16 and 24, while the destination keeps its own
    // identifiers 4 and 5.
    EXPECT_EQ(f.DuplicatePoint(12, 20, false), 2);
    EXPECT_EQ(f.ValueAt(20), 120.0);
    ExpectHandle(SplineKey(f, 2)->GetLeftControlPoint(), 16, 120, 4);
    ExpectHandle(SplineKey(f, 2)->GetRightControlPoint(), 24, 120, 5);
}

TEST(CSpline, converting_a_linear_function_reproduces_it)
{
    auto linear = MakeFunction<CInterpolation>({{0, 0}, {10, 100}, {20, 50}});
    CSpline f;
    f.Convert(*linear);
    // The frames lie on both sides of the corner at frame 10, so each segment must be straight by
    // itself: frame 15, for instance, has to give 75 in both functions.
    for (double frame : {2.5, 5.0, 9.0, 12.0, 15.0, 19.0})
        EXPECT_NEAR(f.ValueAt(frame), linear->ValueAt(frame), 1e-6) << frame;
    ExpectHandle(SplineKey(f, 0)->GetLeftControlPoint(), 0, 0, 0);
    EXPECT_EQ(SplineKey(f, 2)->GetRightControlPointID(), 5);
}

TEST(CSpline, copies_keep_handles_and_default_value)
{
    CSpline source(3.f, 0, 0.0, 12, 120.0, false);
    std::unique_ptr<CFunctionBase> copy(source.Duplicate(true));
    ExpectHandle(SplineKey(*copy, 1)->GetRightControlPoint(), 16, 120, 3);
    EXPECT_EQ(copy->getDefaultValue(), 3.f);
    std::unique_ptr<CFunctionBase> empty(source.Duplicate(false));
    EXPECT_TRUE(empty->GetPointList().empty());
}

TEST(CSpline, values_per_frame_become_keys_and_short_lists_are_clamped)
{
    std::vector<double> values{0, 10, 20, 30};
    CSpline f;
    // The keys go on frames 2 to 5. The handles checked here run flat for one frame from their
    // key, but the last right handle has no next key to point to and sits on its own.
    f.MakeCopyFromValues(values, 2, 4, false);
    EXPECT_EQ(Frames(f), (std::vector<double>{2, 3, 4, 5}));
    ExpectHandle(SplineKey(f, 0)->GetRightControlPoint(), 3, 0, 1);
    ExpectHandle(SplineKey(f, 3)->GetLeftControlPoint(), 4, 30, 6);
    ExpectHandle(SplineKey(f, 3)->GetRightControlPoint(), 5, 30, 7);

    // Nine keys are requested and only four values exist, so the count is cut to four.
    f.MakeCopyFromValues(values, 0, 9, true);
    EXPECT_EQ(f.GetPointList().size(), 4u);
    std::vector<double> one{7};
    // A single value has no neighbour, so its right handle lies on the key at (3, 7).
    f.MakeCopyFromValues(one, 3, 1, false);
    ASSERT_EQ(f.GetPointList().size(), 1u);
    ExpectHandle(SplineKey(f, 0)->GetRightControlPoint(), 3, 7, 1);
    std::vector<double> none;
    // An empty list clears the function even though two keys are requested.
    f.MakeCopyFromValues(none, 0, 2, false);
    EXPECT_TRUE(f.GetPointList().empty());
}

TEST(CSpline, handles_are_found_by_identifier_and_position)
{
    CSpline f(0.f, 0, 0.0, 12, 120.0, false);
    EXPECT_EQ(f.GetControlPoint(3), SplineKey(f, 1)->GetRightControlPoint());
    EXPECT_EQ(f.GetControlPoint(9), nullptr);
    // The position needs to be near a handle, not exact: this one is 0.05 off the handle at (8,
    // 120) in each direction. A position near no handle answers 0, which is also the identifier of
    // the first left handle.
    EXPECT_EQ(f.GetControlPointID(8.05, 119.95), 2);
    EXPECT_EQ(f.GetControlPointID(50, 50), 0);
    // An unknown identifier is answered with (-1, -1).
    EXPECT_EQ(f.MoveControlPoint(9, CFunctionBase::kPointModeG0, 1, 1), C2DPoint(-1, -1));
    // A right handle stays between its key and the next key's left handle.
    EXPECT_EQ(f.MoveControlPoint(1, CFunctionBase::kPointModeG0, 20, 5), C2DPoint(8, 5));
}
