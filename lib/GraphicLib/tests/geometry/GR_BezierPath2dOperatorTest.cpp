/*
 * Pins down the numeric helpers that reshape a path: binomial lookup, cutting cubics into
 * quadratics, resampling by a step, smoothing and curve fitting. Each test builds a small input
 * whose result can be worked out by hand, passes it to a helper or to a DegreeReducer made with a
 * degree and a tolerance, and compares point counts and coordinates. Results come back through an
 * output argument, or in place for Smooth. The resampling test reuses one output vector, so old
 * content has to be replaced by each call.
 */
#include "GR_BezierPath2dOperator.h"

#include "GR_PathLimitError.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Marks each point as on-curve, so neighbours are joined by straight segments; an empty list gives
// an empty path, which the degree reduction test uses as input.
GR_BezierPath2d OperatorPolyline(std::vector<GR_Point2d> const& points)
{
    GR_BezierPath2d path;
    for (GR_Point2d const& p : points)
        path.Append(p, true);
    return path;
}

GR_Bezier2d Cubic(GR_Point2d a, GR_Point2d b, GR_Point2d c, GR_Point2d d)
{
    GR_Bezier2d q(3);
    q.SetPoint(0, a);
    q.SetPoint(1, b);
    q.SetPoint(2, c);
    q.SetPoint(3, d);
    return q;
}

} // namespace

TEST(GR_BezierPath2dOperator, binomial_coefficients_follow_pascals_triangle_and_refuse_bad_indexes)
{
    EXPECT_EQ(GR_BezierPath2dOperator::GetBinomialCoefficient(0, 0), 1);
    EXPECT_EQ(GR_BezierPath2dOperator::GetBinomialCoefficient(3, 1), 3);
    EXPECT_EQ(GR_BezierPath2dOperator::GetBinomialCoefficient(6, 3), 20);
    // C(33, 16) still fits a signed 32-bit integer, whose maximum is 2147483647, whereas C(40, 20)
    // is 137846528820. An index outside the triangle and a result that large both answer 0 instead
    // of throwing.
    EXPECT_EQ(GR_BezierPath2dOperator::GetBinomialCoefficient(33, 16), 1166803110);
    EXPECT_EQ(GR_BezierPath2dOperator::GetBinomialCoefficient(3, 4), 0);
    EXPECT_EQ(GR_BezierPath2dOperator::GetBinomialCoefficient(3, -1), 0);
    EXPECT_EQ(GR_BezierPath2dOperator::GetBinomialCoefficient(40, 20), 0);
}

TEST(GR_BezierPath2dOperator, cut_count_grows_with_the_cube_root_of_the_third_difference)
{
    GR_Bezier2d const bent = Cubic({0, 0}, {10, 30}, {20, -30}, {30, 0});
    GR_BezierPath2dOperator::DegreeReducer const coarse(2, 1.0);
    GR_BezierPath2dOperator::DegreeReducer const fine(2, 1.0 / 8.0);
    int const n = coarse.GetNumDivisions(bent);
    // |v| = |P0 - 3P1 + 3P2 - P3| = |(0 - 30 + 60 - 30, 0 - 90 - 90 - 0)| = 180.
    EXPECT_EQ(n, 5);                           // cbrt(180) = 5.65
    // Dividing the tolerance by 8 doubles the cube root, as the root of 8 is 2; the fraction is
    // then dropped, so 11.29 gives 11.
    EXPECT_EQ(fine.GetNumDivisions(bent), 11); // cbrt(1440) = 11.29
    // A zero tolerance does not make an unbounded cut count.
    GR_BezierPath2dOperator::DegreeReducer const zero(2, 0.0);
    EXPECT_EQ(zero.GetNumDivisions(bent), GR_BezierPath2dOperator::DegreeReducer::MaxDivisions);
}

TEST(GR_BezierPath2dOperator, degree_reduction_keeps_low_curves_and_cuts_cubics_into_meeting_quadratics)
{
    GR_BezierPath2dOperator::DegreeReducer const reducer(2, 0.5);
    GR_Bezier2d quadratic(2);
    quadratic.SetPoint(0, {0, 0});
    quadratic.SetPoint(1, {5, 9});
    quadratic.SetPoint(2, {10, 0});
    GR_BezierPath2d out;
    reducer.SetMaxDegree(quadratic, out);
    ASSERT_EQ(out.GetNumPoints(), 3u);
    EXPECT_EQ(out.GetPoint(1), GR_Point2d(5, 9));

    // A straight evenly spaced cubic has no third difference: one quadratic.
    GR_BezierPath2d line;
    reducer.SetMaxDegree(Cubic({0, 0}, {1, 1}, {2, 2}, {3, 3}), line);
    ASSERT_EQ(line.GetNumSegments(), 1u);
    EXPECT_EQ(line.GetDegree(0), 2u);
    EXPECT_EQ(line.GetPoint(1), GR_Point2d(1.5, 1.5)); // (3(P1 + P2) - (P0 + P3)) / 4

    GR_Bezier2d const bent = Cubic({0, 0}, {10, 30}, {20, -30}, {30, 0});
    GR_BezierPath2d pieces;
    GR_BezierPath2dOperator::DegreeReducer(2, 1.0).ComputeApproximation(OperatorPolyline({}), pieces);
    EXPECT_EQ(pieces.GetNumPoints(), 0u);
    GR_BezierPath2d source;
    source.Append(bent);
    GR_BezierPath2dOperator::DegreeReducer(2, 1.0).ComputeApproximation(source, pieces);
    // GetNumDivisions counts cuts, not pieces: its 5 cuts for this curve and tolerance leave 6
    // quadratics.
    ASSERT_EQ(pieces.GetNumSegments(), 6u);
    EXPECT_EQ(pieces.GetFromPoint(), GR_Point2d(0, 0));
    EXPECT_EQ(pieces.GetToPoint(), GR_Point2d(30, 0));
    for (unsigned int k = 0; k < 6; ++k) {
        EXPECT_EQ(pieces.GetDegree(k), 2u);
        GR_Bezier2d q;
        pieces.GetBezier(static_cast<int>(k), q);
        // Each piece stays close to the cubic at its middle.
        double const t = (k + 0.5) / 6.0;
        // The cuts lie at equal parameter steps: piece 2 covers 2/6 to 3/6 of the cubic, so its
        // middle is compared with t = 2.5 / 6.
        EXPECT_LT(q.Evaluate(0.5).GetDistance(bent.Evaluate(t)), 1.0);
    }
}

TEST(GR_BezierPath2dOperator, resampling_keeps_every_input_point_and_bounds_the_step)
{
    std::vector<GR_Point2d> out;
    GR_BezierPath2dOperator::Interpolate(3.0, std::vector<GR_Point2d>{{0, 0}, {10, 1}, {10, 2}}, out);
    // trunc(10 / 3) + 1 = 4 points for the first pair, 1 for the second, then the last.
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0], GR_Point2d(0, 0));
    EXPECT_EQ(out[1], GR_Point2d(2.5, 0.25));
    EXPECT_EQ(out[4], GR_Point2d(10, 1));
    EXPECT_EQ(out[5], GR_Point2d(10, 2));

    GR_BezierPath2d path;
    // A step of 0 means no subdivision, so just the two input points come back, both on-curve.
    GR_BezierPath2dOperator::Interpolate(0.0, std::vector<GR_Point2d>{{0, 0}, {10, 1}}, path);
    EXPECT_EQ(path.GetNumPoints(), 2u);
    EXPECT_TRUE(path.IsPolyline());

    // A path's control points take part; its last on-curve point closes.
    GR_BezierPath2d curve;
    curve.Append(Cubic({0, 0}, {0, 4}, {4, 4}, {4, 0}));
    GR_BezierPath2dOperator::Interpolate(2.0, curve, out);
    // Each leg of the control polygon is 4 long: trunc(4 / 2) + 1 = 3 points per leg, 9 for three
    // legs, plus the last point. The 6 points left in the vector by the first call must be gone.
    ASSERT_EQ(out.size(), 10u);
    EXPECT_EQ(out.back(), GR_Point2d(4, 0));

    GR_BezierPath2dOperator::Interpolate(1.0, std::vector<GR_Point2d>{}, out);
    EXPECT_TRUE(out.empty());
}

TEST(GR_BezierPath2dOperator, resampling_refuses_steps_that_would_flood_memory)
{
    std::vector<GR_Point2d> out;
    // A step of 1e-9 over 1e6 units asks for about 1e15 points, so the request has to be refused
    // by its count, not by a failed allocation.
    EXPECT_THROW(GR_BezierPath2dOperator::Interpolate(1e-9, std::vector<GR_Point2d>{{0, 0}, {1e6, 0}}, out),
                 std::length_error);
    GR_BezierPath2d path = OperatorPolyline({{7, 7}});
    // About 100001 points could fit in memory but exceed what a path can index, hence the path's
    // own error type.
    EXPECT_THROW(GR_BezierPath2dOperator::Interpolate(0.001, std::vector<GR_Point2d>{{0, 0}, {100, 0}}, path),
                 GR_PathLimitError);
}

TEST(GR_BezierPath2dOperator, smoothing_averages_inner_points_with_their_old_neighbours)
{
    GR_BezierPath2d path = OperatorPolyline({{0, 0}, {4, 8}, {8, 0}, {12, 8}});
    GR_BezierPath2d unchanged = path;
    GR_BezierPath2dOperator::Smooth(unchanged, 0);
    EXPECT_EQ(unchanged, path);

    GR_BezierPath2dOperator::Smooth(path, 1);
    EXPECT_EQ(path.GetPoint(0), GR_Point2d(0, 0));
    EXPECT_EQ(path.GetPoint(1), GR_Point2d(4, 4)); // 0.25·(0,0) + 0.5·(4,8) + 0.25·(8,0)
    // 0.25·(4,8) + 0.5·(8,0) + 0.25·(12,8) = (8,4). With the new (4,4) as left neighbour y would
    // be 3, so a pass must read the values from before it.
    EXPECT_EQ(path.GetPoint(2), GR_Point2d(8, 4)); // uses the old (4, 8)
    EXPECT_EQ(path.GetPoint(3), GR_Point2d(12, 8));

    GR_BezierPath2d two = OperatorPolyline({{0, 0}, {5, 5}});
    // Two points have no inner point between them, so even ten passes leave both ends in place.
    GR_BezierPath2dOperator::Smooth(two, 10);
    EXPECT_EQ(two, OperatorPolyline({{0, 0}, {5, 5}}));
    GR_BezierPath2d empty;
    GR_BezierPath2dOperator::Smooth(empty, 3);
    EXPECT_EQ(empty.GetNumPoints(), 0u);
}

TEST(GR_BezierPath2dOperator, smooth_and_fit_of_a_straight_line_is_one_cubic_on_the_line)
{
    std::vector<GR_Point2d> points;
    for (int i = 0; i <= 50; ++i)
        points.emplace_back(i * 2.0, i * 1.0);
    GR_BezierPath2d out;
    // The points are evenly spaced on x = 2y, so averaging one with its neighbours gives the same
    // point again and smoothing cannot bend the line.
    GR_BezierPath2dOperator::SmoothAndFit(out, OperatorPolyline(points), 3, 1.0);
    ASSERT_EQ(out.GetNumSegments(), 1u);
    ASSERT_EQ(out.GetDegree(0), 3u);
    // Control points are checked too: with all four on x = 2y, the whole cubic lies on the line.
    for (unsigned int i = 0; i < 4; ++i)
        EXPECT_NEAR(out.GetPoint(i).x - 2.0 * out.GetPoint(i).y, 0.0, 1e-3);
    EXPECT_EQ(out.GetFromPoint(), GR_Point2d(0, 0));
    EXPECT_EQ(out.GetToPoint(), GR_Point2d(100, 50));

    // A curved input is flattened and fitted too.
    GR_BezierPath2d curve;
    curve.Append(Cubic({0, 0}, {0, 40}, {40, 40}, {40, 0}));
    GR_BezierPath2dOperator::SmoothAndFit(out, curve, 0, 0.5);
    EXPECT_GE(out.GetNumSegments(), 1u);
    EXPECT_EQ(out.GetToPoint(), GR_Point2d(40, 0));
}
