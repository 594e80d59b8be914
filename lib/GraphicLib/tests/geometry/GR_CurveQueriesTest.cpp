/*
 * Checks the searches on Bezier curves: crossings with segments, other curves and themselves,
 * nearest crossings past a limit, gaps, closest points and signed ray crossings. The searches work
 * on chords of pieces obtained by repeated halving, so the helpers rebuild all those pieces and
 * compare every pair without pruning. Both sides must split and map parameters identically,
 * because the results are compared as exact doubles. Crossing searches append to the caller's list
 * and return the number added, so a reused list has to be cleared when only the new results
 * matter. Fixed seeds make the random cases repeatable.
 */
#include "GR_Bezier2d.h"
#include "GR_BezierHalving.h"

#include "GeometryTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

using P = GR_Point2d;
using V = GR_Vector2d;
using I = GR_Segment2d::Intersection;

// The leaves of the subdivision rule, in order along the curve.
void Leaves(GR_Bezier2d const& c, std::vector<GR_Bezier2d>& out)
{
    // Splits at the middle until IsLarge no longer holds. SplitAndRound has to be the same split
    // the searches use, or the leaf chords would differ and exact comparison would fail. Visiting
    // left before right keeps the leaves in curve order.
    if (c.IsLarge()) {
        GR_Bezier2d left, right;
        c.SplitAndRound(0.5, left, right);
        Leaves(left, out);
        Leaves(right, out);
    } else {
        out.push_back(c);
    }
}

// Turns a ratio along a leaf's chord into a parameter of the whole curve. A leaf covering 4.5 to
// 5.0 maps the ratio 0.5 to 4.75.
double Map(GR_Bezier2d const& c, double u)
{
    return (1.0 - u) * c.GetFromParameter() + u * c.GetToParameter();
}

using Key = std::tuple<double, double>;

std::vector<Key> Keys(std::vector<I> const& records)
{
    std::vector<Key> keys;
    for (I const& r : records)
        keys.emplace_back(r.thisSide.ratio, r.otherSide.ratio);
    // The search and the brute-force loop find crossings in different orders, so both lists are
    // sorted first. Duplicates are kept, which means the number of repeats has to match as well.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Brute force: every pair of leaf chords, no pruning.
std::vector<Key> ReferenceCrossings(GR_Bezier2d const& a, GR_Bezier2d const& b)
{
    std::vector<GR_Bezier2d> la, lb;
    Leaves(a, la);
    Leaves(b, lb);
    std::vector<I> records;
    for (auto const& x : la)
        for (auto const& y : lb) {
            // Two chords can overlap along a stretch, which yields two records instead of one.
            I r[2];
            int const n = x.GetChord().GetIntersection(y.GetChord(), r[0], r[1]);
            for (int i = 0; i < n; ++i) {
                r[i].thisSide.ratio = Map(x, r[i].thisSide.ratio);
                r[i].otherSide.ratio = Map(y, r[i].otherSide.ratio);
                records.push_back(r[i]);
            }
        }
    return Keys(records);
}

TEST(GR_CurveQueriesTest, a_line_is_never_split_and_crosses_like_its_segment)
{
    GR_Bezier2d line(1);
    line.SetPoint(0, P(0, 0));
    line.SetPoint(1, P(1000, 0));
    line.SetParameters(2.0, 3.0);
    std::vector<I> out;
    EXPECT_EQ(line.GetIntersections(GR_Segment2d(P(250, -5), P(250, 5)), out), 1);
    // The line runs over parameters 2 to 3, and x = 250 is a quarter of its length, hence 2.25.
    // The other ratio is 0.5, as the segment passes y = 0 halfway.
    EXPECT_EQ(out[0].thisSide.ratio, 2.25);
    EXPECT_EQ(out[0].otherSide.ratio, 0.5);
}

TEST(GR_CurveQueriesTest, a_crossing_at_a_split_point_may_come_twice)
{
    // The first split point is (50, 75), on the vertical line.
    GR_Bezier2d const arch = MakeCubic(P(0, 0), P(0, 100), P(100, 100), P(100, 0));
    std::vector<I> out;
    // The piece before the split and the piece after it both end at (50, 75), and each reports the
    // crossing. The return value therefore counts records, not distinct points.
    EXPECT_EQ(arch.GetIntersections(GR_Segment2d(P(50, 0), P(50, 200)), out), 2);
    EXPECT_EQ(out[0].thisSide.point, P(50, 75));
    EXPECT_EQ(out[1].thisSide.point, P(50, 75));
    EXPECT_EQ(out[0].thisSide.ratio, 0.5);
}

TEST(GR_CurveQueriesTest, crossings_with_segments_and_curves_match_all_leaf_pairs_on_random_input)
{
    GeometryRandom random(50);
    int total = 0;
    for (int i = 0; i < 150; ++i) {
        GR_Bezier2d a = random.Curve(static_cast<unsigned int>(random.Integer(1, 3)));
        GR_Bezier2d b = random.Curve(static_cast<unsigned int>(random.Integer(1, 3)));
        // Moves a away from the range 0 to 1, so a ratio left unmapped shows up as a mismatch.
        a.SetParameters(4.0, 5.0);
        std::vector<I> out;
        int const n = a.GetIntersections(b, out);
        EXPECT_EQ(n, static_cast<int>(out.size()));
        EXPECT_EQ(Keys(out), ReferenceCrossings(a, b));
        total += n;

        // Coincident curves overlap along every leaf.
        std::vector<I> same;
        a.GetIntersections(a, same);
        EXPECT_EQ(Keys(same), ReferenceCrossings(a, a));
        EXPECT_FALSE(same.empty());

        GR_Segment2d const s(random.Point(), random.Point());
        // Wraps the segment as a curve of degree 1, which is never split, so the same brute force
        // can serve as reference.
        GR_Bezier2d line(1);
        line.SetPoint(0, s.start);
        line.SetPoint(1, s.end);
        std::vector<I> withSegment;
        a.GetIntersections(s, withSegment);
        EXPECT_EQ(Keys(withSegment), ReferenceCrossings(a, line));
        // Results come along the curve.
        for (std::size_t k = 1; k < withSegment.size(); ++k)
            EXPECT_LE(withSegment[k - 1].thisSide.ratio, withSegment[k].thisSide.ratio);
    }
    // Guards against an empty success: if random curves hardly ever met, the comparisons above
    // would prove little.
    EXPECT_GT(total, 50);
}

// Every field the search fills, in the order found.
std::vector<std::tuple<double, double, double, double, double, double>>
RecordTuples(std::vector<I> const& records)
{
    // Keeps the found order and adds the points, so this comparison is stricter than Keys: the
    // same crossings in another order fail.
    std::vector<std::tuple<double, double, double, double, double, double>> fields;
    for (I const& r : records)
        fields.emplace_back(r.thisSide.ratio, r.otherSide.ratio, r.thisSide.point.x, r.thisSide.point.y,
                            r.otherSide.point.x, r.otherSide.point.y);
    return fields;
}

TEST(GR_CurveQueriesTest, halvings_kept_across_many_searches_find_what_fresh_ones_find)
{
    GeometryRandom random(57);
    std::vector<GR_Bezier2d> curves;
    for (int i = 0; i < 12; ++i)
        curves.push_back(random.Curve(static_cast<unsigned int>(random.Integer(1, 3))));
    // Large enough that crossing it with itself runs out of halvings.
    curves.push_back(random.Curve(3, 100000.0));
    // One object per curve lives through both rounds, so pieces made for one partner are met again
    // by the next. The inner loop runs backwards, and i equal to j crosses an object with itself.
    std::vector<GR_BezierHalving> kept;
    for (GR_Bezier2d const& c : curves)
        kept.emplace_back(c);
    // Twice over, so that the second round meets pieces already made.
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < curves.size(); ++i)
            for (std::size_t j = curves.size(); j-- > 0;) {
                std::vector<I> fresh, shared;
                curves[i].GetIntersections(curves[j], fresh);
                int const n = kept[i].GetIntersections(kept[j], shared);
                EXPECT_EQ(n, static_cast<int>(shared.size()));
                // Reuse may save work but must not change a result: values and order have to equal
                // those of a search on the plain curves.
                EXPECT_EQ(RecordTuples(shared), RecordTuples(fresh)) << i << " x " << j;
            }
}

// Compares each reported point with the curve evaluated at the reported parameter. That bounds the
// error of the point and of the parameter at the same time.
TEST(GR_CurveQueriesTest, crossings_lie_near_both_curves)
{
    GeometryRandom random(51);
    for (int i = 0; i < 100; ++i) {
        GR_Bezier2d const a = random.Curve(3), b = random.Curve(3);
        std::vector<I> out;
        a.GetIntersections(b, out);
        for (I const& r : out) {
            // A leaf chord strays at most a few units from its piece of curve.
            EXPECT_LT(r.thisSide.point.GetDistance(a.Evaluate(r.thisSide.ratio)), 8.0);
            EXPECT_LT(r.otherSide.point.GetDistance(b.Evaluate(r.otherSide.ratio)), 8.0);
            // The two points of a record come from two chords at the same crossing, so they differ
            // only by rounding and get a far tighter bound than the distance to the curve.
            EXPECT_LT(r.thisSide.point.GetDistance(r.otherSide.point), 1e-6);
        }
    }
}

TEST(GR_CurveQueriesTest, a_looping_cubic_reports_its_self_crossing_once)
{
    GR_Bezier2d const loop = MakeCubic(P(0, 0), P(200, 100), P(-100, 100), P(100, 0));
    // The random part below relies on this value: a cubic with any other characteristic must
    // report no self-crossing.
    ASSERT_EQ(loop.GetCurveCharacteristic(), 4);
    std::vector<I> out;
    ASSERT_EQ(loop.GetIntersections(out), 1);
    EXPECT_LT(out[0].thisSide.ratio, out[0].otherSide.ratio);
    // The control points mirror each other about x = 50, so the curve can only cross itself on
    // that line. The margin of 3 allows for chords standing in for the curve.
    EXPECT_NEAR(out[0].thisSide.point.x, 50.0, 3.0);
    GR_Bezier2d const arch = MakeCubic(P(0, 0), P(0, 100), P(100, 100), P(100, 0));
    out.clear();
    EXPECT_EQ(arch.GetIntersections(out), 0);

    GeometryRandom random(52);
    for (int i = 0; i < 300; ++i) {
        GR_Bezier2d const b = random.Curve(3);
        out.clear();
        int const n = b.GetIntersections(out);
        if (b.GetCurveCharacteristic() != 4) {
            EXPECT_EQ(n, 0);
        }
        // A characteristic of 4 does not promise a crossing within the curve's own range, so zero
        // is accepted here as well.
        EXPECT_LE(n, 1);
    }
}

TEST(GR_CurveQueriesTest, curves_touching_only_at_an_excluded_end_do_not_cross)
{
    GR_Bezier2d const a =
        MakeCubic(P(0, 0), P(10, 40), P(60, 40), P(100, 0), GR_Constants::Closed, GR_Constants::Open);
    GR_Bezier2d const b = MakeCubic(P(100, 0), P(140, -40), P(180, -40), P(200, 0));
    std::vector<I> out;
    // The curves share only (100, 0), which a leaves out. The same shape with a closed end does
    // cross b, and may report the point more than once.
    EXPECT_EQ(a.GetIntersections(b, out), 0);
    GR_Bezier2d const closed = MakeCubic(P(0, 0), P(10, 40), P(60, 40), P(100, 0));
    EXPECT_GE(closed.GetIntersections(b, out), 1);
}

// Pieces at an excluded end have open box sides. Where such a box only
// touches another at a side, the search decides as the boxes do, at every
// depth: the crossings are those of all leaf pairs.
TEST(GR_CurveQueriesTest, crossings_of_curves_with_excluded_ends_match_all_leaf_pairs)
{
    using B = GR_Constants::Boundary;
    B const open = GR_Constants::Open, closed = GR_Constants::Closed;
    // The ends of a, then of b, which starts where a ends.
    B const table[][4] = {{closed, open, closed, closed},
                          {closed, closed, open, closed},
                          {open, open, open, open},
                          {open, closed, closed, open}};
    GeometryRandom random(59);
    for (auto const& ends : table)
        for (int i = 0; i < 40; ++i) {
            GR_Bezier2d a = random.Curve(3), b = random.Curve(3);
            // Joins the curves end to start, so their boxes are sure to meet at a point where the
            // table opens or closes the sides.
            b.SetFromPoint(a.GetToPoint());
            a.SetFromBoundary(ends[0]);
            a.SetToBoundary(ends[1]);
            b.SetFromBoundary(ends[2]);
            b.SetToBoundary(ends[3]);
            std::vector<I> out;
            a.GetIntersections(b, out);
            EXPECT_EQ(Keys(out), ReferenceCrossings(a, b)) << i;
            // Coincident pieces touch at every side.
            std::vector<I> same;
            a.GetIntersections(a, same);
            EXPECT_EQ(Keys(same), ReferenceCrossings(a, a)) << i;
        }
}

//   limit: the search looks below it along a, and above the incoming result
TEST(GR_CurveQueriesTest, extreme_crossings_are_the_nearest_ones_beyond_the_limit)
{
    GeometryRandom random(53);
    int found = 0;
    for (int i = 0; i < 200; ++i) {
        GR_Bezier2d a = random.Curve(3), b = random.Curve(3);
        a.SetParameters(1.0, 2.0);
        std::vector<I> all;
        a.GetIntersections(b, all);
        double const limitValue = random.Uniform(1.0, 2.0);
        I limit;
        limit.thisSide.ratio = limitValue;

        I maxResult;
        // Below the range 1 to 2 of a, so the incoming result rules out no crossing. The minimum
        // search starts from 3.0 for the same reason.
        maxResult.thisSide.ratio = 0.0;
        bool const gotMax = a.GetMaxIntersection(b, limit, maxResult);
        double expectedMax = -1;
        for (I const& r : all)
            if (r.thisSide.ratio < limitValue)
                expectedMax = std::max(expectedMax, r.thisSide.ratio);
        EXPECT_EQ(gotMax, expectedMax >= 0);
        if (gotMax) {
            EXPECT_EQ(maxResult.thisSide.ratio, expectedMax);
            ++found;
        }

        I minResult;
        minResult.thisSide.ratio = 3.0;
        bool const gotMin = a.GetMinIntersection(b, limit, minResult);
        double expectedMin = 10;
        for (I const& r : all)
            if (r.thisSide.ratio > limitValue)
                expectedMin = std::min(expectedMin, r.thisSide.ratio);
        EXPECT_EQ(gotMin, expectedMin < 10);
        if (gotMin) {
            EXPECT_EQ(minResult.thisSide.ratio, expectedMin);
        }
    }
    EXPECT_GT(found, 20);
}

TEST(GR_CurveQueriesTest, a_limit_beyond_the_end_cannot_return_a_crossing_at_the_end)
{
    GR_Bezier2d line(1);
    line.SetPoint(0, P(0, 0));
    line.SetPoint(1, P(10, 0));
    GR_Bezier2d cross(1);
    cross.SetPoint(0, P(10, -5));
    cross.SetPoint(1, P(10, 5));
    std::vector<I> all;
    ASSERT_EQ(line.GetIntersections(cross, all), 1);
    EXPECT_EQ(all[0].thisSide.ratio, 1.0);
    I limit, result;
    limit.thisSide.ratio = 5.0;
    result.thisSide.ratio = -1.0;
    // The only crossing is at 1.0, the end of the line, and a limit of 5.0 past the end does not
    // bring it in. A failed search leaves the incoming result as it was.
    EXPECT_FALSE(line.GetMaxIntersection(cross, limit, result));
    EXPECT_EQ(result.thisSide.ratio, -1.0);
    limit.thisSide.ratio = -3.0;
    result.thisSide.ratio = 5.0;
    // The end is reachable from the other direction: a minimum search starting before the line
    // finds the crossing at 1.0.
    ASSERT_TRUE(line.GetMinIntersection(cross, limit, result));
    EXPECT_EQ(result.thisSide.ratio, 1.0);
}

// Refuses each candidate, which shows that a gap search consults the test before it accepts a
// result. The base class, used below as it is, lets candidates through.
class RejectEverything : public GR_Bezier2d::GapTest
{
public:
    bool IsValid(GR_Segment2d::Intersection&) const override { return false; }
};

//        b (above)
//        |
//   a ---+------- a     3 units apart; b mirrored below
//        |
//        b (below)
// Turning counter-clockwise from a's backward direction a minimum meets the
// side below a first, a maximum from a's forward direction the side above.
TEST(GR_CurveQueriesTest, gaps_are_found_within_reach_on_their_side_and_filtered_by_the_test)
{
    GR_Bezier2d a(1), above(1), below(1);
    a.SetPoint(0, P(0, 0));
    a.SetPoint(1, P(10, 0));
    above.SetPoint(0, P(4, 3));
    above.SetPoint(1, P(4, 30));
    below.SetPoint(0, P(4, -3));
    below.SetPoint(1, P(4, -30));
    GR_Bezier2d::GapTest const acceptAll;
    I low, high;
    low.thisSide.ratio = -1.0;
    high.thisSide.ratio = 2.0;

    I result = high;
    // The reach is a plain distance: 2.0 falls short of the 3 units between the lines, while 4.0
    // covers them.
    EXPECT_FALSE(a.GetMinGap(below, low, 2.0, acceptAll, result));
    ASSERT_TRUE(a.GetMinGap(below, low, 4.0, acceptAll, result));
    // The gap is stored squared, so 3 units give 9. The vector points from a to the other curve,
    // and x = 4 on a line of length 10 gives the ratio 0.4.
    EXPECT_EQ(result.gap, 9.0);
    EXPECT_EQ(result.thisSide.ratio, 0.4);
    EXPECT_EQ(result.gapVector, V(0, -3));
    EXPECT_EQ(result.otherSide.point, P(4, -3));
    I other = high;
    EXPECT_FALSE(a.GetMinGap(above, low, 4.0, acceptAll, other));
    I rejected = high;
    EXPECT_FALSE(a.GetMinGap(below, low, 4.0, RejectEverything(), rejected));
    // A rejected candidate must not leak into the result, which still holds the incoming 2.0.
    EXPECT_EQ(rejected.thisSide.ratio, 2.0);

    I maxResult = low;
    ASSERT_TRUE(a.GetMaxGap(above, high, 4.0, acceptAll, maxResult));
    EXPECT_EQ(maxResult.thisSide.ratio, 0.4);
    EXPECT_EQ(maxResult.gapVector, V(0, 3));
    I maxOther = low;
    EXPECT_FALSE(a.GetMaxGap(below, high, 4.0, acceptAll, maxOther));
}

TEST(GR_CurveQueriesTest, closest_point_lowers_the_best_distance_and_gives_the_parameter)
{
    GR_Bezier2d const arch = MakeCubic(P(0, 0), P(0, 100), P(100, 100), P(100, 0));
    // The best value is a squared distance that goes in as the bound to beat. Nothing is nearer
    // than 0, so the search fails and leaves t alone.
    double best = 0.0, t = -1.0;
    EXPECT_FALSE(arch.GetClosestPoint(P(50, 80), best, t));
    EXPECT_EQ(t, -1.0);
    best = 1e300;
    ASSERT_TRUE(arch.GetClosestPoint(P(50, 80), best, t));
    EXPECT_NEAR(t, 0.5, 0.01);
    EXPECT_NEAR(std::sqrt(best), 5.0, 0.1);
    double const found = best;
    // This point is about 25 units from the arch, or 625 squared, which cannot beat the 25 or so
    // already found. One bound can thus be carried across several calls.
    EXPECT_FALSE(arch.GetClosestPoint(P(50, 100), best, t));
    EXPECT_EQ(best, found);

    GeometryRandom random(54);
    for (int i = 0; i < 100; ++i) {
        GR_Bezier2d const c = random.Curve(3);
        P const p = random.Point();
        std::vector<GR_Bezier2d> leaves;
        Leaves(c, leaves);
        double expected = 1e300;
        for (auto const& leaf : leaves) {
            double ratio;
            expected = std::min(expected, leaf.GetChord().GetDistanceSq(p, ratio));
        }
        double got = 1e300, param = 0;
        ASSERT_TRUE(c.GetClosestPoint(p, got, param));
        // The search may skip pieces that are too far away, but it has to reach exactly the
        // minimum over all leaf chords.
        EXPECT_EQ(got, expected);
        EXPECT_LT(std::abs(std::sqrt(got) - DistanceToPolyline(p, DenseSamples(c, 2000))), 8.0);
    }
}

TEST(GR_CurveQueriesTest, ray_crossings_are_signed_by_direction)
{
    GR_Bezier2d const arch = MakeCubic(P(0, 0), P(0, 100), P(100, 100), P(100, 0));
    GR_Segment2d const ray(P(-10, 30), P(200, 30));
    bool touched = true;
    double nearest = 1e300;
    // Up on the left side, down on the right side.
    EXPECT_EQ(arch.RecursiveCountDirectedIntersections(ray, touched, nearest), 0);
    GR_Segment2d const fromInside(P(50, 30), P(200, 30));
    touched = false;
    nearest = 1e300;
    // Only the right side is crossed, going down, and that one crossing contributes -4, so the
    // total is not a plain count. In the ray before, the upward crossing on the left cancelled it.
    EXPECT_EQ(arch.RecursiveCountDirectedIntersections(fromInside, touched, nearest), -4);
    EXPECT_FALSE(touched);
    EXPECT_GT(nearest, 0.0);
    // The arch meets y = 30 near x = 96, about 46 units along a ray of 150. A value below 1 fits a
    // fraction of the ray, here about 0.31, not a length.
    EXPECT_LT(nearest, 1.0);
    GR_Segment2d const fromCurve(P(0, 0), P(200, 0));
    touched = false;
    arch.RecursiveCountDirectedIntersections(fromCurve, touched, nearest);
    // The ray starts on the end of the curve, and touched reports that. It was set to false just
    // before, so the call itself must have raised it.
    EXPECT_TRUE(touched);
}

TEST(GR_CurveQueriesTest, huge_and_non_finite_curves_end_their_searches)
{
    double const inf = std::numeric_limits<double>::infinity();
    // Neighbouring doubles near 1e17 are 16 apart, so a width of 64 is only four steps and halving
    // soon stops making pieces smaller. The search needs another way to end than reaching a small
    // size.
    GR_Bezier2d const huge = MakeCubic(P(1e17, 0), P(1e17 + 64, 64), P(1e17 + 128, 0), P(1e17 + 192, 64));
    GR_Bezier2d const infinite = MakeCubic(P(0, 0), P(inf, 0), P(5, 5), P(10, 0));
    // Each search ends and reports what it added.
    std::vector<I> out;
    // The list is not cleared between these searches, so the running sum of return values must
    // match its size after each one.
    std::size_t added = static_cast<std::size_t>(huge.GetIntersections(huge, out));
    EXPECT_EQ(out.size(), added);
    added += static_cast<std::size_t>(infinite.GetIntersections(huge, out));
    EXPECT_EQ(out.size(), added);
    added += static_cast<std::size_t>(infinite.GetIntersections(out));
    EXPECT_EQ(out.size(), added);
    double best = 1e300, t = -1.0;
    // Either answer is allowed for a curve with an infinite control point, but it must agree with
    // the bound: lowered on success, unchanged on failure.
    if (infinite.GetClosestPoint(P(1, 1), best, t))
        EXPECT_LT(best, 1e300);
    else
        EXPECT_EQ(best, 1e300);
}

} // namespace
