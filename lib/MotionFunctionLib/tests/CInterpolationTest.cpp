/*
 * Exercises CInterpolation, the function kind that joins its keys by straight lines and has no
 * Bezier handles. The tests cover evaluation by key numbers, editing of the key list, sampling,
 * and the ways of filling a function from another one or from a list of values. Editing calls
 * address a key by its number, which is its place in frame order and changes when keys before it
 * come or go. Numbers outside the list leave the keys unchanged.
 */
#include "CInterpolationPoint.h"
#include "SPO_TestSupport.h"

#include <gtest/gtest.h>

TEST(CInterpolation, curve_value_answers_only_inside_a_segment_of_neighbours)
{
    // The arguments are the default value, then frame and value of the first key and of the
    // second.
    CInterpolation f(0.f, 0, 0.0, 10, 100.0);
    EXPECT_DOUBLE_EQ(f.CurveValue(0, 1, 2.5), 25.0);
    // Keys 0 and 2 are not neighbours, so the answer is 0, as it is for frame 12, which lies
    // outside the segment.
    EXPECT_EQ(f.CurveValue(0, 2, 5), 0.0);
    EXPECT_EQ(f.CurveValue(0, 1, 12), 0.0);
    // Beyond the ends the frame plays no part: -1 as the first number gives the default value, and
    // a second number past the last key gives the last key's value.
    EXPECT_EQ(f.CurveValue(-1, 0, 5), f.getDefaultValue());
    EXPECT_EQ(f.CurveValue(1, 2, 5), 100.0);
}

TEST(CInterpolation, adding_keys_keeps_order_numbers_and_other_flags)
{
    auto f = MakeFunction<CInterpolation>({{0, 0, true}, {10, 100, true}});
    // A key already stands at frame 10, so the call changes neither its value nor its constant
    // flag.
    f->AddPoint(false, false, 10, 5, false);
    EXPECT_EQ(Values(*f), (std::vector<double>{0, 100}));
    f->AddPoint(false, false, 4, 5, false);
    f->AddPoint(false, true, 12, 7, false);
    EXPECT_EQ(Frames(*f), (std::vector<double>{0, 4, 10, 12}));
    EXPECT_EQ(Numbers(*f), (std::vector<short>{0, 1, 2, 3}));
    std::vector<bool> flags;
    for (const CFunctionPoint* p : f->GetPointList())
        flags.push_back(p->IsConstantKeyFrame());
    // Only the key added at 4 is not constant. The keys around it keep their flags although their
    // numbers moved.
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true, true}));
}

TEST(CInterpolation, removing_a_key_renumbers_the_later_ones)
{
    auto f = MakeFunction<CInterpolation>({{0, 0}, {4, 1}, {8, 2}, {9, 3}});
    // Numbers outside the list, too high or negative, are ignored.
    f->RemovePoint(7);
    f->RemovePoint(-1);
    EXPECT_EQ(f->GetPointList().size(), 4u);
    f->RemovePoint(1);
    EXPECT_EQ(Frames(*f), (std::vector<double>{0, 8, 9}));
    EXPECT_EQ(Numbers(*f), (std::vector<short>{0, 1, 2}));
}

TEST(CInterpolation, moving_a_key_changes_its_value_and_reports_its_frame)
{
    auto f = MakeFunction<CInterpolation>({{0, 0}, {4, 1}});
    double value = 9.0;
    double frame = -7.0;
    // The frame is an output: the key stays at frame 4 and reports it, while its value becomes 9.
    f->MovePoint(1, value, frame);
    EXPECT_EQ(frame, 4.0);
    EXPECT_EQ(f->ValueAt(4), 9.0);
    frame = -7.0;
    // There is no key 5, so the frame passed in keeps its earlier content. A caller cannot count
    // on it being set.
    f->MovePoint(5, value, frame);
    EXPECT_EQ(frame, -7.0);
}

TEST(CInterpolation, sampling_gives_the_keys_with_a_lead_in_at_frame_zero)
{
    CDiscretizedCurve curve;
    CInterpolation empty;
    empty.setDefaultValue(3.f);
    // Without keys the result is one constant sample at frame 0 that carries the default value.
    empty.DiscretizeCurve(curve, 35);
    ASSERT_EQ(curve.GetCurveLength(), 1);
    CCurvePoint p;
    curve.GetCurvePoint(0, p);
    EXPECT_EQ(p.frame, 0.0);
    EXPECT_EQ(p.value, 3.0);
    EXPECT_TRUE(p.constant);

    auto f = MakeFunction<CInterpolation>({{4, 10}, {8, 20, true}});
    // The curve still holds the sample from before. A count of 3 shows that sampling starts
    // afresh: a lead-in at frame 0 with the first key's value, then the two keys. The 35 steps add
    // nothing, since straight lines need no samples between keys.
    f->DiscretizeCurve(curve, 35);
    ASSERT_EQ(curve.GetCurveLength(), 3);
    curve.GetCurvePoint(0, p);
    EXPECT_EQ(p.frame, 0.0);
    EXPECT_EQ(p.value, 10.0);
    EXPECT_TRUE(p.constant);
    curve.GetCurvePoint(2, p);
    EXPECT_EQ(p.frame, 8.0);
    EXPECT_TRUE(p.constant);
}

TEST(CInterpolation, copies_take_keys_flags_and_default_value)
{
    auto source = MakeFunction<CInterpolation>({{0, 1, true}, {6, 2}}, 4.f);
    source->SetNeverCreateConstantKeyFrame(true);

    CInterpolation withoutPoints;
    withoutPoints.setDefaultValue(9.f);
    // With false neither the keys nor the source's default value, 4, are taken over, so 9 stays.
    withoutPoints.MakeCopy(source.get(), false);
    EXPECT_TRUE(withoutPoints.GetPointList().empty());
    EXPECT_EQ(withoutPoints.getDefaultValue(), 9.f);

    std::unique_ptr<CFunctionBase> copy(source->Duplicate(true));
    EXPECT_EQ(Frames(*copy), Frames(*source));
    EXPECT_TRUE(copy->GetPointList()[0]->IsConstantKeyFrame());
    EXPECT_EQ(copy->getDefaultValue(), 4.f);
    EXPECT_FALSE(copy->CanCreateConstantKeyFrame());
    // The copy has key objects of its own, so editing one function leaves the other's keys alone.
    EXPECT_NE(copy->GetPointList()[0], source->GetPointList()[0]);
}

TEST(CInterpolation, converting_a_bezier_function_keeps_keys_and_drops_handles)
{
    CSpline spline(0.f, 0, 0.0, 12, 120.0, false);
    CInterpolation f;
    f.setDefaultValue(2.f);
    // Only the keys are taken over; the target keeps its own default value. Without handles the
    // curve becomes a line, which at frame 6 is halfway to 120.
    f.Convert(spline);
    EXPECT_EQ(Frames(f), (std::vector<double>{0, 12}));
    EXPECT_EQ(f.GetPointList()[0]->GetLeftControlPoint(), nullptr);
    EXPECT_EQ(f.getDefaultValue(), 2.f);
    EXPECT_DOUBLE_EQ(f.ValueAt(6), 60.0);
}

TEST(CInterpolation, values_per_frame_become_keys_and_a_short_list_limits_the_count)
{
    std::vector<double> values{1, 2, 3};
    CInterpolation f;
    // The values go on successive frames starting at 5, so three values fill frames 5 to 7.
    f.MakeCopyFromValues(values, 5, 3, true);
    EXPECT_EQ(Frames(f), (std::vector<double>{5, 6, 7}));
    EXPECT_EQ(Values(f), values);
    // Ten keys are requested but the list has three values, so three are made, and they replace
    // the earlier keys.
    f.MakeCopyFromValues(values, 0, 10, false);
    EXPECT_EQ(f.GetPointList().size(), 3u);
    // A negative count makes no keys, yet the old ones are still removed.
    f.MakeCopyFromValues(values, 0, -2, false);
    EXPECT_TRUE(f.GetPointList().empty());
}

TEST(CInterpolation, handle_requests_change_nothing)
{
    CInterpolation f(0.f, 0, 0.0, 10, 100.0);
    EXPECT_FALSE(f.AllowReshape());
    // There is no handle to move, and the zero point is returned whatever position was requested.
    EXPECT_EQ(f.MoveControlPoint(1, CFunctionBase::kPointModeC1, 3, 4), C2DPoint(0, 0));
    EXPECT_EQ(f.GetControlPointID(0, 0), 0);
    EXPECT_EQ(f.GetControlPoint(0), nullptr);
    f.Reshape(1);
    EXPECT_EQ(Values(f), (std::vector<double>{0, 100}));
    CInterpolationPoint point;
    EXPECT_EQ(point.GetRightControlPointID(), 0);
    EXPECT_EQ(point.GetUIControlPoints(), nullptr);
}
