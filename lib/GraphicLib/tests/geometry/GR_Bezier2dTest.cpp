/*
 * Checks Bezier curves of degree 0 to 3: evaluation, splitting, truncation, degree changes,
 * tangents, and the classification of cubics. Many tests run on random curves and compare with an
 * independent result, such as the Bernstein form, finite differences or a dense polyline. Two
 * conventions run through them: the rounding operations put points on a grid of 1/1024, and a
 * curve carries its own parameter range beside the local parameter from 0 to 1.
 */
#include "GR_Bezier2d.h"

#include "GeometryTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using P = GR_Point2d;
using V = GR_Vector2d;

void ExpectNear(P const& a, P const& b, double tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

// Scaling by 1024 is a power of two and so adds no rounding error, which lets the test be exact.
// 0.5 gives 512 and passes; 0.3 gives about 307.2 and fails.
bool OnGrid(P const& p)
{
    return std::floor(p.x * 1024.0) == p.x * 1024.0 && std::floor(p.y * 1024.0) == p.y * 1024.0;
}

TEST(GR_Bezier2dTest, new_curve_covers_zero_to_one_with_zero_points)
{
    GR_Bezier2d const b(2, GR_Constants::Open, GR_Constants::Closed);
    EXPECT_EQ(b.GetDegree(), 2u);
    EXPECT_EQ(b.GetFromParameter(), 0.0);
    EXPECT_EQ(b.GetToParameter(), 1.0);
    EXPECT_EQ(b.GetFromBoundary(), GR_Constants::Open);
    EXPECT_EQ(b.GetToPoint(), P());
}

TEST(GR_Bezier2dTest, evaluation_matches_the_bernstein_form_on_random_curves)
{
    GeometryRandom random(1);
    for (int i = 0; i < 300; ++i) {
        GR_Bezier2d const b = random.Curve(static_cast<unsigned int>(random.Integer(0, 3)));
        double const t = random.Uniform(0.0, 1.0);
        ExpectNear(b.Evaluate(t), BernsteinPoint(b, t), 1e-9);
    }
}

TEST(GR_Bezier2dTest, split_halves_follow_the_curve_and_carry_the_parameter_range)
{
    GeometryRandom random(2);
    for (int i = 0; i < 200; ++i) {
        GR_Bezier2d b = random.Curve(static_cast<unsigned int>(random.Integer(1, 3)));
        // The range has length one, so a cut at local t lies at 3 + t: with t = 0.25 the halves
        // cover 3 to 3.25 and 3.25 to 4. Split and Evaluate still take the local parameter.
        b.SetParameters(3.0, 4.0);
        b.SetFromBoundary(GR_Constants::Open);
        double const t = random.Uniform(0.05, 0.95);
        GR_Bezier2d left, right;
        b.Split(t, left, right);
        EXPECT_DOUBLE_EQ(left.GetToParameter(), 3.0 + t);
        EXPECT_DOUBLE_EQ(right.GetFromParameter(), 3.0 + t);
        EXPECT_EQ(left.GetFromParameter(), 3.0);
        EXPECT_EQ(right.GetToParameter(), 4.0);
        // The outer end keeps the Open set above, while the cut itself is Closed on both sides, so
        // the split point belongs to both halves.
        EXPECT_EQ(left.GetFromBoundary(), GR_Constants::Open);
        EXPECT_EQ(left.GetToBoundary(), GR_Constants::Closed);
        EXPECT_EQ(right.GetFromBoundary(), GR_Constants::Closed);
        EXPECT_EQ(left.GetDegree(), b.GetDegree());
        double const s = random.Uniform(0.0, 1.0);
        // Each half is evaluated over its own 0 to 1. With t = 0.5 and s = 0.5 the left half must
        // give the whole curve's point at 0.25 and the right half the one at 0.75.
        ExpectNear(left.Evaluate(s), BernsteinPoint(b, s * t), 1e-9);
        ExpectNear(right.Evaluate(s), BernsteinPoint(b, t + s * (1.0 - t)), 1e-9);

        GR_Bezier2d l2, r2;
        b.SplitAndRound(t, l2, r2);
        // Equality is exact: both halves must take over the same rounded point, or a gap would
        // open between them.
        EXPECT_EQ(l2.GetToPoint(), r2.GetFromPoint());
        EXPECT_TRUE(OnGrid(r2.GetFromPoint()));
        // Rounding to the nearest multiple of 1/1024 moves a coordinate by at most 1/2048, about
        // 0.00049, just under this bound.
        ExpectNear(r2.GetFromPoint(), b.Evaluate(t), 0.0005);
    }
}

TEST(GR_Bezier2dTest, truncation_keeps_the_sub_range_in_either_argument_order)
{
    GeometryRandom random(3);
    for (int i = 0; i < 200; ++i) {
        GR_Bezier2d const b = random.Curve(3);
        double const a = random.Uniform(0.0, 1.0), c = random.Uniform(0.0, 1.0);
        double const lo = std::min(a, c), hi = std::max(a, c);
        GR_Bezier2d t1(b), t2(b);
        t1.Truncate(a, c);
        t2.Truncate(c, a);
        EXPECT_EQ(t1.GetFromPoint(), t2.GetFromPoint());
        EXPECT_NEAR(t1.GetFromParameter(), lo, 1e-12);
        EXPECT_NEAR(t1.GetToParameter(), hi, 1e-12);
        double const s = random.Uniform(0.0, 1.0);
        ExpectNear(t1.Evaluate(s), BernsteinPoint(b, lo + s * (hi - lo)), 1e-7);
        EXPECT_EQ(t1.GetFromBoundary(), GR_Constants::Closed);
    }
    GR_Bezier2d b = random.Curve(3);
    P const end = b.GetToPoint();
    // An empty range at the very end. Rescaling the second cut by the remaining length 1 - 1 would
    // divide by zero, so this case must collapse every control point onto the end point instead.
    b.Truncate(1.0, 1.0);
    for (unsigned int i = 0; i <= 3; ++i)
        ExpectNear(b.GetPoint(i), end, 1e-12);
}

TEST(GR_Bezier2dTest, truncating_with_rounding_puts_the_new_end_on_the_grid)
{
    GR_Bezier2d b =
        MakeCubic(P(0, 0), P(10.3, 20.1), P(30.7, 5.2), P(40, 0), GR_Constants::Closed, GR_Constants::Open);
    b.SetParameters(2.0, 3.0);
    GR_Bezier2d front(b), back(b);
    // TruncateFromAndRound drops the curve from the cut onwards and keeps the front, here 2 to
    // 2.3; TruncateToAndRound drops everything up to the cut and keeps 2.3 to 3.
    front.TruncateFromAndRound(0.3);
    back.TruncateToAndRound(0.3);
    EXPECT_TRUE(OnGrid(front.GetToPoint()));
    EXPECT_TRUE(OnGrid(back.GetFromPoint()));
    // The front's new end is Closed although the curve ended Open, because the cut replaces that
    // end. The back still has the old end and stays Open.
    EXPECT_EQ(front.GetToBoundary(), GR_Constants::Closed);
    EXPECT_EQ(back.GetToBoundary(), GR_Constants::Open);
    EXPECT_DOUBLE_EQ(front.GetToParameter(), 2.3);
    EXPECT_DOUBLE_EQ(back.GetFromParameter(), 2.3);
}

TEST(GR_Bezier2dTest, degree_elevation_keeps_the_shape_and_stops_at_cubic)
{
    GeometryRandom random(4);
    for (int i = 0; i < 100; ++i) {
        GR_Bezier2d const b = random.Curve(1);
        GR_Bezier2d raised(b);
        // Five steps up from degree 1 would give 6; the degree is capped at 3 and the shape must
        // survive the capped raise.
        raised.IncrementDegree(5);
        EXPECT_EQ(raised.GetDegree(), 3u);
        double const t = random.Uniform(0.0, 1.0);
        ExpectNear(raised.Evaluate(t), b.Evaluate(t), 1e-9);
    }
}

TEST(GR_Bezier2dTest, degree_reduction_gives_the_chord_and_the_averaged_quadratic)
{
    GR_Bezier2d q(2);
    q.SetPoint(0, P(0, 0));
    q.SetPoint(1, P(5, 9));
    q.SetPoint(2, P(10, 0));
    // A quadratic loses its middle point and only the chord remains, however far (5, 9) lies from
    // it.
    q.DecrementDegree(1);
    EXPECT_EQ(q.GetDegree(), 1u);
    EXPECT_EQ(q.GetPoint(1), P(10, 0));

    GR_Bezier2d c = MakeCubic(P(0, 0), P(4, 8), P(12, 8), P(16, 0));
    c.DecrementDegree(1);
    EXPECT_EQ(c.GetDegree(), 2u);
    // Each inner point of a cubic gives one estimate of the quadratic's middle point, (3 * p1 -
    // p0) / 2 and (3 * p2 - p3) / 2, and the result is their average. Here that is (8, 12).
    EXPECT_EQ(c.GetPoint(1), P((3.0 * (4 + 12) - 16) / 4.0, (3.0 * 16) / 4.0));

    // An elevated quadratic comes back exactly.
    GeometryRandom random(5);
    for (int i = 0; i < 50; ++i) {
        GR_Bezier2d const quadratic = random.Curve(2);
        GR_Bezier2d round(quadratic);
        round.IncrementDegree(1);
        round.DecrementDegree(1);
        for (unsigned int k = 0; k <= 2; ++k)
            ExpectNear(round.GetPoint(k), quadratic.GetPoint(k), 1e-9);
    }
}

TEST(GR_Bezier2dTest, derivative_matches_finite_differences)
{
    GeometryRandom random(6);
    for (int i = 0; i < 50; ++i) {
        GR_Bezier2d const b = random.Curve(3);
        GR_Bezier2d d;
        b.GetDerivative(d);
        EXPECT_EQ(d.GetDegree(), 2u);
        // Keeping t away from the ends leaves both t - h and t + h inside the curve.
        double const t = random.Uniform(0.1, 0.9), h = 1e-6;
        V const numeric = (b.Evaluate(t + h) - b.Evaluate(t - h)) / (2 * h);
        EXPECT_NEAR(d.Evaluate(t).x, numeric.x, 1e-3);
        EXPECT_NEAR(d.Evaluate(t).y, numeric.y, 1e-3);
    }
    // A single point has nothing to differentiate: the result stays at degree 0 with a zero point,
    // and the unsigned degree must not wrap below zero.
    GR_Bezier2d point(0);
    point.SetPoint(0, P(3, 3));
    GR_Bezier2d d;
    point.GetDerivative(d);
    EXPECT_EQ(d.GetDegree(), 0u);
    EXPECT_EQ(d.GetPoint(0), P());
}

TEST(GR_Bezier2dTest, segment_test_and_straightening_have_no_tolerance)
{
    // The control points may be unevenly spaced, but they must lie on the chord and run in order
    // from start to end: 0, 1, 2, 4.
    GR_Bezier2d straight = MakeCubic(P(0, 0), P(1, 1), P(2, 2), P(4, 4));
    EXPECT_TRUE(straight.IsSegment());
    EXPECT_TRUE(straight.Straighten());
    EXPECT_EQ(straight.GetDegree(), 1u);
    EXPECT_EQ(straight.GetPoint(1), P(4, 4));

    // All points are on the line, yet the first control point at 5 lies past the end at 4, so the
    // curve is not the plain segment.
    GR_Bezier2d overshoot = MakeCubic(P(0, 0), P(5, 5), P(2, 2), P(4, 4));
    EXPECT_FALSE(overshoot.IsSegment());
    GR_Bezier2d bent = MakeCubic(P(0, 0), P(1, 1 + 1e-12), P(2, 2), P(4, 4));
    EXPECT_FALSE(bent.IsSegment());

    // With equal ends there is no chord to lie on, so the curve is not a segment and Straighten
    // leaves its degree alone.
    GR_Bezier2d collapsed = MakeCubic(P(1, 1), P(1, 1), P(1, 1), P(1, 1));
    EXPECT_FALSE(collapsed.IsSegment());
    EXPECT_FALSE(collapsed.Straighten());
    EXPECT_EQ(collapsed.GetDegree(), 3u);
    // Degree 1 counts as a segment even with both points at zero; Straighten returns false because
    // there is nothing to lower.
    GR_Bezier2d line(1);
    EXPECT_TRUE(line.IsSegment());
    EXPECT_FALSE(line.Straighten());
}

TEST(GR_Bezier2dTest, a_line_is_never_narrowed_and_its_tangents_are_its_chord)
{
    GR_Bezier2d line(1);
    line.SetPoint(0, P(0, 0));
    line.SetPoint(1, P(300, 400));
    // The full chord of length 500 comes back, unlike for cubics, whose tangents are chords of
    // short end pieces.
    EXPECT_EQ(line.GetFromTangent(), V(300, 400));
    EXPECT_EQ(line.GetToTangent(), V(300, 400));
    EXPECT_FALSE(line.IsLarge());
}

TEST(GR_Bezier2dTest, tangents_of_coinciding_control_points_come_from_small_end_pieces)
{
    // Control points on the end points: the derivative vanishes at both ends.
    GR_Bezier2d const b = MakeCubic(P(0, 0), P(0, 0), P(100, 100), P(100, 100));
    V const from = b.GetFromTangent();
    V const to = b.GetToTangent();
    EXPECT_FALSE(from.IsZero());
    EXPECT_GT(from.x, 0.0);
    // The derivative gives no direction here, but the curve runs along the diagonal, so the
    // tangent must be parallel to (1, 1). The sign checks on x rule out the opposite direction.
    EXPECT_NEAR(from.GetSin(V(1, 1)), 0.0, 1e-3);
    EXPECT_GT(to.x, 0.0);
    EXPECT_NEAR(to.GetSin(V(1, 1)), 0.0, 1e-3);
}

// The tangent is the chord of an end piece [0, 2^-k] (or [1 - 2^-k, 1]) small enough to be a leaf.
TEST(GR_Bezier2dTest, tangents_are_chords_of_small_end_pieces_on_random_curves)
{
    GeometryRandom random(8);
    for (int i = 0; i < 100; ++i) {
        GR_Bezier2d const b = random.Curve(3);
        V const from = b.GetFromTangent();
        V const to = b.GetToTangent();
        bool fromFound = false, toFound = false;
        // The size at which narrowing stops depends on the curve, so every power of two is tried
        // and one match is enough. The tolerance of 2e-3 is about two grid steps.
        for (int k = 0; k <= 30; ++k) {
            double const s = std::ldexp(1.0, -k);
            fromFound |= (from - (b.Evaluate(s) - b.GetFromPoint())).GetLength() < 2e-3;
            toFound |= (to - (b.GetToPoint() - b.Evaluate(1.0 - s))).GetLength() < 2e-3;
        }
        EXPECT_TRUE(fromFound);
        EXPECT_TRUE(toFound);
        // A chord is no longer than the width plus the height of its box, which is half the
        // perimeter. A leaf's perimeter below 32 therefore bounds the tangent by 16.
        EXPECT_LT(from.GetLength(), 16.0);
        EXPECT_LT(to.GetLength(), 16.0);
    }
}

TEST(GR_Bezier2dTest, evaluation_with_directions_rounds_to_the_grid_and_looks_both_ways)
{
    GR_Bezier2d b = MakeCubic(P(0, 0), P(0, 100), P(100, 100), P(100, 0));
    b.SetParameters(4.0, 5.0);
    GR_Segment2d::PointInfo info;
    // Unlike Evaluate, this takes a parameter in the curve's own range: 4.5 is the middle of 4 to
    // 5, where the curve passes (50, 75).
    b.EvaluateAndRound(4.5, info);
    EXPECT_EQ(info.ratio, 4.5);
    EXPECT_TRUE(OnGrid(info.point));
    ExpectNear(info.point, P(50, 75), 1e-3);
    // The backward direction points from the curve point to earlier parts of the curve, not along
    // the travel, hence the negative x.
    EXPECT_LT(info.backward.x, 0.0);
    EXPECT_GT(info.forward.x, 0.0);

    // Nothing lies before the start or after the end, so the direction on that side is zero. At
    // the end the curve comes down to (100, 0), and looking back goes up.
    b.EvaluateAndRound(4.0, info);
    EXPECT_TRUE(info.backward.IsZero());
    EXPECT_GT(info.forward.y, 0.0);
    b.EvaluateAndRound(5.0, info);
    EXPECT_TRUE(info.forward.IsZero());
    EXPECT_GT(info.backward.y, 0.0);

    GeometryRandom random(9);
    for (int i = 0; i < 100; ++i) {
        GR_Bezier2d const c = random.Curve(3);
        double const t = random.Uniform(0.0, 1.0);
        c.EvaluateAndRound(t, info);
        EXPECT_TRUE(OnGrid(info.point));
        // The final piece is a chord of a curve piece whose box perimeter is below 32.
        EXPECT_LT(info.point.GetDistance(c.Evaluate(t)), 16.0);
    }
}

struct CharacteristicCase
{
    P p[4];
    int expected;
};

TEST(GR_Bezier2dTest, curve_characteristic_marks_loops)
{
    // Loops give 4 and the uneven S gives 1. In the symmetric S the first and last legs are both
    // (30, 50), so their cross product is 0 and the curve falls into the 0 class with the arch.
    CharacteristicCase const cases[] = {
        {{P(0, 0), P(200, 100), P(-100, 100), P(100, 0)}, 4}, // crossing control polygon: a loop
        {{P(0, 0), P(30, 50), P(70, 50), P(100, 0)}, 0},      // an arch
        {{P(0, 0), P(30, 50), P(60, -50), P(100, 0)}, 1},     // an S
        {{P(0, 0), P(30, 50), P(70, -50), P(100, 0)}, 0},     // a symmetric S: a cross product is 0
        {{P(0, 0), P(50, 0), P(70, 50), P(100, 0)}, 0},       // first control point on the base line
    };
    for (auto const& c : cases)
        EXPECT_EQ(MakeCubic(c.p[0], c.p[1], c.p[2], c.p[3]).GetCurveCharacteristic(), c.expected);
    GR_Bezier2d quadratic(2);
    EXPECT_EQ(quadratic.GetCurveCharacteristic(), 0);
}

// Tells whether two segments that are not neighbours cross properly, as a reference for loops that
// does not use the curve's own classification.
bool PolylineCrossesItself(std::vector<P> const& line)
{
    auto cross = [](P a, P b, P c, P d) {
        auto side = [](P o, P p, P q) { return (p - o).Cross(q - o); };
        // Both products must be strictly negative: each segment's ends lie on opposite sides of
        // the other. Touching or collinear segments give a zero and do not count.
        return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
    };
    // Segment k joins points k - 1 and k. Two segments cross properly only
    // where their boxes meet, so a sweep over the boxes by their left edges
    // tries the few pairs that can, not all of them.
    struct Box
    {
        double left, right, bottom, top;
        std::size_t k;
    };
    std::vector<Box> boxes;
    for (std::size_t k = 1; k < line.size(); ++k)
        boxes.push_back({std::min(line[k - 1].x, line[k].x), std::max(line[k - 1].x, line[k].x),
                         std::min(line[k - 1].y, line[k].y), std::max(line[k - 1].y, line[k].y), k});
    // The inner loop stops at the first box that starts right of the current one, which is only
    // valid when the boxes are in order of their left edges.
    std::sort(boxes.begin(), boxes.end(), [](Box const& a, Box const& b) { return a.left < b.left; });
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t b = a + 1; b < boxes.size() && boxes[b].left <= boxes[a].right; ++b) {
            // Sorting has mixed the segments, so the pair is put back into path order before the
            // neighbour test. Segments i and i + 1 share a point and are skipped.
            std::size_t const i = std::min(boxes[a].k, boxes[b].k);
            std::size_t const j = std::max(boxes[a].k, boxes[b].k);
            if (j < i + 2 || boxes[b].bottom > boxes[a].top || boxes[a].bottom > boxes[b].top)
                continue;
            if (cross(line[i - 1], line[i], line[j - 1], line[j]))
                return true;
        }
    return false;
}

TEST(GR_Bezier2dTest, every_cubic_that_crosses_itself_has_characteristic_four)
{
    GeometryRandom random(10);
    int loops = 0;
    for (int i = 0; i < 600; ++i) {
        GR_Bezier2d const b = random.Curve(3);
        // Only one direction is checked: a crossing found in the samples demands 4. A loop too
        // small for 400 samples may be missed, so curves without a crossing are passed over.
        if (!PolylineCrossesItself(DenseSamples(b, 400)))
            continue;
        ++loops;
        EXPECT_EQ(b.GetCurveCharacteristic(), 4);
    }
    // Guards against a test that passes because hardly any random curve had a loop.
    EXPECT_GT(loops, 10);
}

TEST(GR_Bezier2dTest, narrowing_ends_for_huge_and_non_finite_coordinates)
{
    double const inf = std::numeric_limits<double>::infinity();
    // Near 1e17 neighbouring doubles are 16 apart, so halving the curve soon stops making its
    // pieces smaller. Narrowing must end even if a piece never gets below the size limit.
    GR_Bezier2d const huge = MakeCubic(P(1e17, 0), P(1e17 + 64, 64), P(1e17 + 128, 0), P(1e17 + 192, 64));
    EXPECT_FALSE(huge.GetFromTangent().IsZero());
    GR_Segment2d::PointInfo info;
    huge.EvaluateAndRound(0.3, info);
    GR_Bezier2d const infinite = MakeCubic(P(0, 0), P(inf, 0), P(5, 5), P(10, 0));
    // No result is checked for infinite and NaN points. Returning at all is the requirement, since
    // comparisons with NaN are false and could keep a size-driven loop running.
    infinite.GetToTangent();
    infinite.EvaluateAndRound(0.7, info);
    GR_Bezier2d const nan = MakeCubic(P(0, 0), P(std::nan(""), 0), P(5, 5), P(10, 0));
    nan.GetFromTangent();
}

} // namespace
