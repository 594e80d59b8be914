/*
 * Checks how curves and paths are flattened into polylines at a given scale, mostly against an
 * answer worked out another way. Curve builds an input and Flatten runs it through a discretizer
 * made for that one call. ReferenceFlatten repeats the stepping decisions by direct evaluation,
 * and the random test compares the two point by point. The path tests build their expectations
 * from the single-curve discretizer, so when both kinds fail, look at the curve tests first.
 * Discretize fills a vector in one call, while Init followed by GetNextPoint hands out the points
 * one at a time.
 */
#include "GR_BezierDiscretizer.h"
#include "GR_BezierPathDiscretizer.h"

#include "GeometryTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using P = GR_Point2d;

// The degree is one less than the number of points, so the list needs at least one point; an empty
// one would wrap round to a huge unsigned degree.
GR_Bezier2d Curve(std::initializer_list<P> points, GR_Constants::Boundary from = GR_Constants::Closed,
                  GR_Constants::Boundary to = GR_Constants::Closed)
{
    GR_Bezier2d b(static_cast<unsigned int>(points.size() - 1), from, to);
    unsigned int i = 0;
    for (P const& p : points)
        b.SetPoint(i++, p);
    return b;
}

std::vector<P> Flatten(GR_Bezier2d const& b, double scale)
{
    std::vector<P> out;
    GR_BezierDiscretizer(scale).Discretize(b, out);
    return out;
}

TEST(GR_BezierDiscretizerTest, a_straight_evenly_spaced_cubic_gives_its_two_ends)
{
    // By the rules of ReferenceFlatten, length 30 at scale 1 starts with 16 steps, but the
    // deviation is zero, so they merge down to 2 and the middle is skipped. The end is then
    // evaluated, not copied, hence the tolerance on x.
    std::vector<P> const out = Flatten(Curve({P(0, 0), P(10, 0), P(20, 0), P(30, 0)}), 1.0);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], P(0, 0));
    EXPECT_NEAR(out[1].x, 30.0, 1e-9);
    EXPECT_EQ(out[1].y, 0.0);
}

TEST(GR_BezierDiscretizerTest, a_tiny_curve_gives_its_end_points_as_the_boundaries_allow)
{
    struct Case
    {
        GR_Constants::Boundary from, to;
        std::vector<P> expected;
    };
    Case const cases[] = {
        {GR_Constants::Closed, GR_Constants::Closed, {P(0, 0), P(0.6, 0)}},
        {GR_Constants::Open, GR_Constants::Closed, {P(0.6, 0)}},
        {GR_Constants::Closed, GR_Constants::Open, {P(0, 0)}},
        {GR_Constants::Open, GR_Constants::Open, {}},
    };
    for (auto const& c : cases) {
        // Control polygon 0.77 and chord 0.6: together below two scaled units.
        EXPECT_EQ(Flatten(Curve({P(0, 0), P(0.2, 0.2), P(0.4, 0.2), P(0.6, 0)}, c.from, c.to), 1.0),
                  c.expected);
        // A line of 60 scaled units is not tiny, but it has no bend and must give the same ends.
        EXPECT_EQ(Flatten(Curve({P(0, 0), P(0.6, 0)}, c.from, c.to), 100.0), c.expected);
    }
}

TEST(GR_BezierDiscretizerTest, an_open_end_drops_the_last_point_of_a_large_curve)
{
    GR_Bezier2d const closed = Curve({P(0, 0), P(0, 100), P(100, 100), P(100, 0)});
    GR_Bezier2d const open =
        Curve({P(0, 0), P(0, 100), P(100, 100), P(100, 0)}, GR_Constants::Open, GR_Constants::Open);
    std::vector<P> const all = Flatten(closed, 1.0);
    std::vector<P> const inner = Flatten(open, 1.0);
    // Opening both ends may take away the two end points and nothing else; the points between must
    // stay where they were.
    ASSERT_EQ(inner.size() + 2, all.size());
    EXPECT_EQ(all.back(), P(100, 0));
    EXPECT_EQ(inner.front(), all[1]);
    EXPECT_EQ(inner.back(), all[all.size() - 2]);
}

// The same stepping rules evaluated by parameter with the Bernstein form
// instead of forward differences: an independent reference of every decision.
std::vector<P> ReferenceFlatten(GR_Bezier2d const& b, double s)
{
    // Limits on the deviation in scaled units: below t1 the step may double, below t2 the middle
    // point is left out, below t3 it is kept, and from t3 on the step is halved.
    double const t1 = 0.15, t2 = 0.5, t3 = 0.9;
    std::vector<P> out;
    bool const toClosed = b.GetToBoundary() == GR_Constants::Closed;
    if (b.GetFromBoundary() == GR_Constants::Closed)
        out.push_back(b.GetFromPoint());
    double polygon = 0.0;
    for (unsigned int i = 0; i < b.GetDegree(); ++i)
        polygon += b.GetPoint(i).GetDistance(b.GetPoint(i + 1));
    double e = polygon * s;
    // A short polygon gets a second chance: with polygon 1.5 and chord 1.0 the estimate becomes
    // 2.5, and the curve is stepped instead of being reduced to its ends.
    if (e <= 2.0)
        e += s * b.GetFromPoint().GetDistance(b.GetToPoint());
    if (e <= 2.0) {
        if (toClosed)
            out.push_back(b.GetToPoint());
        return out;
    }
    auto at = [&](double t) { return BernsteinPoint(b, t); };
    // How far the middle of a pair of steps lies from the line through the pair's two ends, times
    // the scale.
    auto deviation = [&](double a, double h) { return s * DistanceToLine(at(a + h), at(a), at(a + 2 * h)); };
    int steps = 1;
    // The step count becomes a power of two: 30 goes to 15, 7.5, 3.75 and 1.875, which makes 16
    // steps. The estimate is above 2 on entry, so there are at least 2.
    while (e > 2.0) {
        steps *= 2;
        e /= 2.0;
    }
    double h = 1.0 / steps;
    // Keeps this value if the loop below never runs, so a curve that starts with 2 steps gets its
    // middle point.
    double d = t3;
    // The first pair of steps alone decides how far the initial step is widened. If the count
    // drops to 2 here, d still holds the last small deviation and the middle point is skipped.
    while (steps >= 4) {
        d = deviation(0.0, h);
        if (d > t1 / 2.0)
            break;
        steps /= 2;
        h = 1.0 / steps;
    }
    if (d >= t2)
        out.push_back(at(h));
    out.push_back(at(2 * h));
    // With 2 steps the first pair spans the whole curve, so the point just added is the curve's
    // end.
    if (steps == 2) {
        if (!toClosed)
            out.pop_back();
        return out;
    }
    // prev is the last parameter emitted and u is prev + 2h; each branch below restores this
    // before the next round.
    double prev = 2 * h;
    double u = 4 * h;
    while (u <= 1.0) {
        d = deviation(prev, h);
        // A doubled pair would end at u + 4h, which must stay short of the end. With h = 1/16 and
        // u = 3/4 that sum is exactly 1, so the step is not doubled.
        if (d < t1 && u + 4 * h < 1.0) {
            out.push_back(at(u));
            prev = u;
            h *= 2;
        } else if (d < t2) {
            out.push_back(at(u));
            prev = u;
        } else if (d < t3) {
            out.push_back(at(u - h));
            out.push_back(at(u));
            prev = u;
        } else {
            // Too much bend for this step: just the middle point is taken, and the next pair
            // starts there with half the step.
            out.push_back(at(u - h));
            prev = u - h;
            u -= h;
            h /= 2;
        }
        u += 2 * h;
    }
    // One step past the last point emitted. With h = 1/8 and prev = 13/16, w is 15/16, so one more
    // point and the end follow; with prev = 15/16 the end alone follows; with prev = 1 it is
    // already there. h is a power of two, so the comparison with 1.0 can be exact.
    double const w = u - h;
    if (w < 1.0) {
        out.push_back(at(w));
        out.push_back(b.GetToPoint());
    } else if (w == 1.0 || u - 2 * h < 1.0) {
        out.push_back(b.GetToPoint());
    }
    // Whichever way the loop ended, the last point is now the curve's end.
    if (!toClosed)
        out.pop_back();
    return out;
}

TEST(GR_BezierDiscretizerTest, flattening_follows_the_stepping_rules_on_random_curves)
{
    GeometryRandom random(30);
    int compared = 0;
    for (double scale : {0.1, 0.2, 1.0, 4.0}) {
        for (int i = 0; i < 60; ++i) {
            GR_Bezier2d b = random.Curve(static_cast<unsigned int>(random.Integer(2, 3)));
            b.SetFromBoundary(random.Integer(0, 1) ? GR_Constants::Closed : GR_Constants::Open);
            b.SetToBoundary(random.Integer(0, 1) ? GR_Constants::Closed : GR_Constants::Open);
            std::vector<P> const got = Flatten(b, scale);
            std::vector<P> const expected = ReferenceFlatten(b, scale);
            // A different count means that a decision differed, and the loop below could then
            // index past the shorter vector. Coordinates may differ by rounding alone.
            ASSERT_EQ(got.size(), expected.size()) << "scale " << scale << " curve " << i;
            for (std::size_t j = 0; j < got.size(); ++j)
                EXPECT_LT(got[j].GetDistance(expected[j]), 1e-6);
            ++compared;
        }
    }
    EXPECT_EQ(compared, 240);
}

// On arcs of up to a quarter turn the curve stays within the skip threshold of the polyline.
TEST(GR_BezierDiscretizerTest, flattening_of_arcs_stays_within_half_a_scaled_unit)
{
    GeometryRandom random(33);
    for (double scale : {0.1, 0.2, 1.0, 4.0}) {
        for (int i = 0; i < 50; ++i) {
            double const r = random.Uniform(5, 500), a0 = random.Uniform(0, 6.28),
                         da = random.Uniform(0.1, 1.57);
            // Handle length of the usual cubic approximation of a circular arc; a quarter turn
            // gives about 0.5523 r.
            double const k = 4.0 / 3.0 * std::tan(da / 4) * r;
            P const c(random.Uniform(-100, 100), random.Uniform(-100, 100));
            P const p0(c.x + r * std::cos(a0), c.y + r * std::sin(a0));
            P const p3(c.x + r * std::cos(a0 + da), c.y + r * std::sin(a0 + da));
            // The handles lie along the tangents, forward from p0 and backward from p3.
            GR_Bezier2d const b = Curve({p0, P(p0.x - k * std::sin(a0), p0.y + k * std::cos(a0)),
                                         P(p3.x + k * std::sin(a0 + da), p3.y - k * std::cos(a0 + da)), p3});
            std::vector<P> const out = Flatten(b, scale);
            double worst = 0.0;
            for (P const& s : DenseSamples(b, 500))
                worst = std::max(worst, DistanceToPolyline(s, out) * scale);
            EXPECT_LT(worst, 0.5);
        }
    }
}

TEST(GR_BezierDiscretizerTest, flatter_curves_need_fewer_points)
{
    GR_Bezier2d const bent = Curve({P(0, 0), P(0, 100), P(100, 100), P(100, 0)});
    GR_Bezier2d const gentle = Curve({P(0, 0), P(30, 5), P(70, 5), P(100, 0)});
    EXPECT_LT(Flatten(gentle, 1.0).size(), Flatten(bent, 1.0).size());
    // The limits are in scaled units, so the same curve at a tenth of the scale counts as flatter.
    EXPECT_LT(Flatten(bent, 0.1).size(), Flatten(bent, 1.0).size());
}

TEST(GR_BezierDiscretizerTest, point_by_point_iteration_matches_discretize)
{
    GeometryRandom random(31);
    GR_BezierDiscretizer discretizer(0.5);
    for (int i = 0; i < 20; ++i) {
        GR_Bezier2d const b = random.Curve(3);
        std::vector<P> expected;
        discretizer.Discretize(b, expected);
        // One discretizer serves all 20 curves, so Init must forget the curve before. It returns
        // how many points the iteration will hand out.
        EXPECT_EQ(discretizer.Init(b), static_cast<int>(expected.size()));
        std::vector<P> got;
        P p;
        while (discretizer.GetNextPoint(p))
            got.push_back(p);
        EXPECT_EQ(got, expected);
        EXPECT_FALSE(discretizer.GetNextPoint(p));
    }
}

TEST(GR_BezierDiscretizerTest, non_finite_and_huge_curves_end_with_bounded_output)
{
    double const inf = std::numeric_limits<double>::infinity();
    // Halving an infinite length never brings it down to 2, so this input must be caught before
    // any such loop; the two ends alone are expected.
    EXPECT_EQ(Flatten(Curve({P(0, 0), P(inf, 0), P(5, 5), P(10, 0)}), 1.0),
              (std::vector<P>{P(0, 0), P(10, 0)}));
    std::vector<P> const nan = Flatten(Curve({P(0, 0), P(std::nan(""), 0), P(5, 5), P(10, 0)}), 1.0);
    EXPECT_EQ(nan.size(), 2u);
    std::vector<P> const huge = Flatten(Curve({P(0, 0), P(1e300, 1e300), P(-1e300, 1e300), P(1, 0)}), 1.0);
    EXPECT_LE(huge.size(), 4u * GR_BezierDiscretizer::MaxSteps);
    std::vector<P> const nanScale =
        Flatten(Curve({P(0, 0), P(0, 100), P(100, 100), P(100, 0)}), std::nan(""));
    EXPECT_EQ(nanScale.size(), 2u);
}

TEST(GR_BezierPathDiscretizerTest, three_straight_segments_give_their_four_points_once)
{
    GR_BezierPath2d path;
    path.Append(P(0, 0), true);
    path.Append(P(10, 0), true);
    path.Append(P(10, 10), true);
    path.Append(P(0, 10), true);
    std::vector<P> out;
    GR_BezierPathDiscretizer discretizer(1.0);
    // Four points, not six: each inner joint ends one segment and starts the next, but is given
    // once.
    EXPECT_EQ(discretizer.Discretize(path, out), 4);
    EXPECT_EQ(out, (std::vector<P>{P(0, 0), P(10, 0), P(10, 10), P(0, 10)}));

    discretizer.Init(path);
    std::vector<P> iterated;
    P p;
    while (discretizer.GetNextPoint(p))
        iterated.push_back(p);
    EXPECT_EQ(iterated, out);
    EXPECT_FALSE(discretizer.GetNextPoint(p));
    EXPECT_FALSE(discretizer.GetNextPoint(p));
}

TEST(GR_BezierPathDiscretizerTest, curved_paths_flatten_segment_after_segment_without_repeated_joints)
{
    GeometryRandom random(32);
    for (int i = 0; i < 30; ++i) {
        GR_BezierPath2d const path = random.Path(random.Integer(1, 6));
        GR_BezierPathDiscretizer discretizer(0.2);
        std::vector<P> all;
        int const count = discretizer.Discretize(path, all);
        EXPECT_EQ(count, static_cast<int>(all.size()));
        EXPECT_EQ(all.back(), path.GetToPoint());
        // Discretize starts every segment at its exact joint and ends on the exact
        // last point; the iteration keeps each segment's own end and skips the joint.
        std::vector<P> iteratedExpected, wholeExpected;
        GR_BezierDiscretizer curve(0.2);
        for (unsigned int k = 0; k < path.GetNumSegments(); ++k) {
            GR_Bezier2d b;
            path.GetBezier(k, b);
            std::vector<P> piece;
            curve.Discretize(b, piece);
            // For pieces A m J and J n B the iteration gives A m J n B with J from the first
            // piece, while the whole call takes J from the second. The comparisons are exact, so
            // the two copies of J are kept apart.
            iteratedExpected.insert(iteratedExpected.end(), piece.begin() + (k == 0 ? 0 : 1), piece.end());
            wholeExpected.insert(wholeExpected.end(), piece.begin(), piece.end() - 1);
        }
        wholeExpected.push_back(path.GetToPoint());
        EXPECT_EQ(all, wholeExpected);
        discretizer.Init(path);
        std::vector<P> iterated;
        P p;
        while (discretizer.GetNextPoint(p))
            iterated.push_back(p);
        EXPECT_EQ(iterated, iteratedExpected);
    }
}

TEST(GR_BezierPathDiscretizerTest, paths_without_segments_give_nothing_and_reinit_takes_the_new_scale)
{
    GR_BezierPath2d single;
    single.Append(P(1, 1), true);
    GR_BezierPathDiscretizer discretizer(1.0);
    std::vector<P> out;
    EXPECT_EQ(discretizer.Discretize(single, out), 0);
    P p;
    EXPECT_FALSE(discretizer.GetNextPoint(p)); // before any Init
    discretizer.Init(single);
    EXPECT_FALSE(discretizer.GetNextPoint(p));

    GR_BezierPath2d arc;
    arc.Append(P(0, 0), true);
    arc.Append(P(0, 100), false);
    arc.Append(P(100, 100), false);
    arc.Append(P(100, 0), true);
    // Each call goes through Init again, which is where a scale set in the meantime takes effect.
    auto countPoints = [&] {
        discretizer.Init(arc);
        int n = 0;
        while (discretizer.GetNextPoint(p))
            ++n;
        return n;
    };
    int const fine = countPoints();
    discretizer.SetScale(0.05);
    EXPECT_LT(countPoints(), fine);
}

} // namespace
