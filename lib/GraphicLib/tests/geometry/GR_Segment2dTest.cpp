/*
 * Exercises GR_Segment2d, a directed 2D segment whose two ends can each be open or closed. The
 * tests go from simple queries through intersection to GetGap, which reports near misses as well
 * as crossings. Results come back in two output records, each with one side for the called segment
 * and one for the argument, and the later tests sort and query those records. Random segments are
 * also compared with slower reference calculations: ReferenceIntersecting for meetings and
 * end-to-segment distances for gaps. Gaps and their limits are squared distances.
 */
#include "GR_Segment2d.h"

#include "GeometryTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using P = GR_Point2d;
using V = GR_Vector2d;
using S = GR_Segment2d;
using I = GR_Segment2d::Intersection;
constexpr auto Open = GR_Constants::Open;
constexpr auto Closed = GR_Constants::Closed;

bool SegmentOnGrid(P const& p)
{
    return std::floor(p.x * 1024.0) == p.x * 1024.0 && std::floor(p.y * 1024.0) == p.y * 1024.0;
}

TEST(GR_Segment2dTest, simple_queries)
{
    S const s(P(1, 1), P(5, 1));
    EXPECT_EQ(s.Interpolate(0.25), P(2, 1));
    // The normal is the direction (4, 0) turned left by a right angle and not scaled to unit
    // length.
    EXPECT_EQ(s.GetNormal(), V(0, 4));
    EXPECT_EQ(s.GetSide(P(3, 2)), 1);
    EXPECT_EQ(s.GetSide(P(3, 0)), -1);
    EXPECT_EQ(s.GetSide(P(9, 1)), 0);
    // The ratio is not clamped to 0..1: (6, 8) dotted with (4, 0) is 24, and over the squared
    // length 16 that gives 1.5. The zero-length segment below has no such quotient and answers 0.
    EXPECT_DOUBLE_EQ(s.GetProjectedRatio(P(7, 9)), 1.5);
    EXPECT_EQ(S(P(1, 1), P(1, 1)).GetProjectedRatio(P(3, 3)), 0.0);
    EXPECT_EQ(S(P(0, 0), V(2, 3)).end, P(2, 3));
    S const open(P(0, 0), Open, P(2, 2), Closed);
    GR_Box2d const box = open.GetBox();
    // The open start carries over to the box, so a point on the edge x = 0 is outside while the
    // closed corner (2, 2) is inside.
    EXPECT_FALSE(box.IsContaining(P(0, 1)));
    EXPECT_TRUE(box.IsContaining(P(2, 2)));
    EXPECT_FALSE(S(P(0, 0), P(1, 1)) == open);
}

TEST(GR_Segment2dTest, distance_reports_exact_end_ratios_beyond_the_ends)
{
    S const s(P(0, 0), P(4, 0));
    double ratio = -1;
    // The nearest point is the start, so the result is 3 * 3 + 4 * 4 = 25. The ratio must be
    // exactly 0, so that an end can be recognised with ==.
    EXPECT_EQ(s.GetDistanceSq(P(-3, 4), ratio), 25.0);
    EXPECT_EQ(ratio, 0.0);
    EXPECT_EQ(s.GetDistanceSq(P(7, -4), ratio), 25.0);
    EXPECT_EQ(ratio, 1.0);
    EXPECT_EQ(s.GetDistanceSq(P(1, 3), ratio), 9.0);
    EXPECT_EQ(ratio, 0.25);
    EXPECT_EQ(s.GetDistance(P(2, -2)), 2.0);
    EXPECT_EQ(S(P(1, 1), P(1, 1)).GetDistanceSq(P(4, 5), ratio), 25.0);
    EXPECT_EQ(ratio, 0.0);
}

//   b
//   |
//   +----- a      a and b share only the corner (0, 0)
TEST(GR_Segment2dTest, segments_sharing_an_end_meet_only_when_both_ends_are_closed)
{
    S const a(P(0, 0), P(5, 0));
    S const b(P(0, 5), P(0, 0));
    I first, second;
    ASSERT_EQ(a.GetIntersection(b, first, second), 1);
    EXPECT_EQ(first.thisSide.point, P(0, 0));
    EXPECT_EQ(first.thisSide.ratio, 0.0);
    // Each side carries the stretches of its segment before and after the meeting. At a's start
    // nothing lies behind, so backward is zero and forward spans all of a; b is met at its end, so
    // there it is the other way round.
    EXPECT_TRUE(first.thisSide.backward.IsZero());
    EXPECT_EQ(first.thisSide.forward, V(5, 0));
    EXPECT_EQ(first.otherSide.ratio, 1.0);
    EXPECT_TRUE(first.otherSide.forward.IsZero());
    EXPECT_EQ(first.otherSide.backward, V(0, 5));
    EXPECT_TRUE(a.IsIntersecting(b));

    S const aOpen(P(0, 0), Open, P(5, 0), Closed);
    S const bOpen(P(0, 5), Closed, P(0, 0), Open);
    EXPECT_EQ(aOpen.GetIntersection(b, first, second), 0);
    EXPECT_EQ(a.GetIntersection(bOpen, first, second), 0);
    EXPECT_FALSE(aOpen.IsIntersecting(b));
    EXPECT_FALSE(a.IsIntersecting(bOpen));
}

// One pair of segments with the result wanted from a.GetNonColinearIntersection(b). When found is
// false the members after it are not compared.
struct KindCase
{
    S a, b;
    bool found;
    // The size is 4 for a crossing inside both, 2 when one segment is met at an end and 1 when
    // both are. A positive sign means b runs from the right of a to its left: (4, 0) cross (0, 4)
    // is 16.
    int kind;
    bool atEndOfThis, atEndOfOther;
};

TEST(GR_Segment2dTest, non_colinear_crossings_are_graded_by_how_they_meet)
{
    KindCase const cases[] = {
        {S(P(0, 0), P(4, 0)), S(P(2, -2), P(2, 2)), true, 4, false, false},
        {S(P(0, 0), P(4, 0)), S(P(2, 2), P(2, -2)), true, -4, false, false},
        {S(P(0, 0), P(4, 0)), S(P(2, 0), P(2, 2)), true, 2, false, true},
        {S(P(0, 0), P(4, 0)), S(P(0, -2), P(0, 2)), true, 2, true, false},
        {S(P(0, 0), P(4, 0)), S(P(4, 0), P(4, 2)), true, 1, true, true},
        {S(P(0, 0), P(4, 0)), S(P(4, 0), Open, P(4, 2), Closed), false, 0, false, false},
        {S(P(0, 0), P(4, 0)), S(P(5, -1), P(5, 1)), false, 0, false, false},
        {S(P(0, 0), P(4, 0)), S(P(1, 0), P(3, 0)), false, 0, false, false},
    };
    for (auto const& c : cases) {
        S::IntersectionType t;
        bool const found = c.a.GetNonColinearIntersection(c.b, t);
        EXPECT_EQ(found, c.found);
        if (!found || !c.found)
            continue;
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.atEndOfThis, c.atEndOfThis);
        EXPECT_EQ(t.atEndOfOther, c.atEndOfOther);
        EXPECT_EQ(t.point, c.a.Interpolate(t.ratioThis));
    }
}

TEST(GR_Segment2dTest, colinear_overlap_is_given_by_its_ends_from_this_start)
{
    S const a(P(0, 0), P(10, 0));
    I first, second;
    // The argument runs backwards from 20 to 5, yet the records follow a's direction: 5 first,
    // then 10. At 10 the argument is (20 - 10) / 15 = 2/3 along its own length.
    ASSERT_EQ(a.GetIntersection(S(P(20, 0), P(5, 0)), first, second), 2);
    EXPECT_EQ(first.thisSide.point, P(5, 0));
    EXPECT_EQ(first.otherSide.ratio, 1.0);
    EXPECT_EQ(second.thisSide.point, P(10, 0));
    EXPECT_EQ(second.thisSide.ratio, 1.0);
    EXPECT_NEAR(second.otherSide.ratio, 2.0 / 3.0, 1e-15);
    ASSERT_EQ(a.GetIntersection(S(P(2, 0), P(4, 0)), first, second), 2);
    EXPECT_EQ(first.thisSide.point, P(2, 0));
    EXPECT_EQ(second.thisSide.point, P(4, 0));
    // A single shared point of a colinear pair still gives two records.
    EXPECT_EQ(a.GetIntersection(S(P(10, 0), P(15, 0)), first, second), 2);
    EXPECT_EQ(a.GetIntersection(S(P(10, 0), Open, P(15, 0), Closed), first, second), 0);
    EXPECT_EQ(a.GetIntersection(S(P(11, 0), P(15, 0)), first, second), 0);
}

TEST(GR_Segment2dTest, parallel_and_zero_length_segments)
{
    S const a(P(0, 0), P(10, 0));
    I first, second;
    EXPECT_EQ(a.GetIntersection(S(P(0, 1), P(10, 1)), first, second), 0);
    EXPECT_FALSE(a.IsIntersecting(S(P(0, 1), P(10, 1))));
    // A zero-length segment meets nothing, not even itself or a segment running through its point,
    // and a generous reach does not give it a gap either.
    S const point(P(5, 0), P(5, 0));
    EXPECT_EQ(a.GetIntersection(point, first, second), 0);
    EXPECT_EQ(point.GetIntersection(a, first, second), 0);
    EXPECT_FALSE(a.IsIntersecting(point));
    EXPECT_FALSE(point.IsIntersecting(point));
    EXPECT_EQ(a.GetGap(point, 100.0, first, second), 0);
    EXPECT_EQ(point.GetGap(a, 100.0, first, second), 0);

    // Parallel neighbours: one record per own end within reach.
    ASSERT_EQ(a.GetGap(S(P(2, 1), P(8, 1)), 4.0, first, second), 2);
    EXPECT_EQ(first.thisSide.ratio, 0.2);
    EXPECT_EQ(first.otherSide.ratio, 0.0);
    EXPECT_EQ(first.gap, 1.0);
    EXPECT_EQ(second.thisSide.ratio, 0.8);
    // At height 3 the squared distance 9 exceeds the limit 4, which is itself a square.
    EXPECT_EQ(a.GetGap(S(P(2, 3), P(8, 3)), 4.0, first, second), 0);
}

// Exact reference with small integer coordinates: the common points of the two
// closed segments, less open end points.
bool ReferenceIntersecting(S const& a, S const& b)
{
    auto orient = [](P p, P q, P r) { return (q - p).Cross(r - p); };
    auto onSegment = [&](S const& s, P p) {
        return orient(s.start, s.end, p) == 0 && std::min(s.start.x, s.end.x) <= p.x &&
               p.x <= std::max(s.start.x, s.end.x) && std::min(s.start.y, s.end.y) <= p.y &&
               p.y <= std::max(s.start.y, s.end.y);
    };
    auto excluded = [](S const& s, P p) {
        return (s.startBoundary == Open && p == s.start) || (s.endBoundary == Open && p == s.end);
    };
    if (a.start == a.end || b.start == b.end)
        return false;
    // Sample the candidate points on a fine rational grid: the segments are short
    // integer ones, so any common point lies on the 1/N grid of the denominator.
    double const den = (a.end - a.start).Cross(b.end - b.start);
    // Solves a.start + t * da = b.start + u * db by cross products. For a from (0, 0) to (2, 0)
    // and b from (1, 0) to (1, 2), den is 4, t is 2 / 4 = 0.5 and u is 0, so they meet at b's
    // start.
    if (den != 0.0) {
        double const t = (b.end - b.start).Cross(a.start - b.start) / den;
        double const u = (a.end - a.start).Cross(a.start - b.start) / den;
        if (t < 0 || t > 1 || u < 0 || u > 1)
            return false;
        // An interpolated point can be off by rounding, so the stored end point is taken at ratio
        // 0 or 1. Checking both p and q lets an open end of either segment be recognised by exact
        // comparison.
        P const p = t == 0 ? a.start : (t == 1 ? a.end : a.Interpolate(t));
        P const q = u == 0 ? b.start : (u == 1 ? b.end : b.Interpolate(u));
        return !excluded(a, p) && !excluded(a, q) && !excluded(b, p) && !excluded(b, q);
    }
    // Colinear: walk the overlap at quarter steps.
    for (int i = 0; i <= 4 * 8; ++i)
        for (int j = 0; j <= 4 * 8; ++j) {
            // The grid spans -4..4, which covers a in the random test below. Ends fall on halves
            // there, so the middle of an overlap falls on quarters: open ends at 0 and 0.5 still
            // leave 0.25 to be found. Parallel lines that lie apart fail onSegment at every step.
            P const p(i / 4.0 - 4.0, j / 4.0 - 4.0);
            if (onSegment(a, p) && onSegment(b, p) && !excluded(a, p) && !excluded(b, p))
                return true;
        }
    return false;
}

TEST(GR_Segment2dTest, intersection_tests_agree_with_an_exact_reference_on_small_integer_segments)
{
    std::mt19937 engine(40);
    std::uniform_int_distribution<int> coordinate(-3, 3);
    std::uniform_int_distribution<int> flag(0, 1);
    auto randomSegment = [&] {
        return S(P(coordinate(engine), coordinate(engine)), flag(engine) ? Closed : Open,
                 P(coordinate(engine), coordinate(engine)), flag(engine) ? Closed : Open);
    };
    for (int i = 0; i < 20000; ++i) {
        S const a = randomSegment();
        // Half of the pairs lie on one line.
        S b = randomSegment();
        // Every second b is moved onto a's line, with ends at multiples of half of a, and keeps
        // its open or closed flags. With a from (0, 0) to (2, 0), k0 = 1 and k1 = 2 give b from
        // (1, 0) to (2, 0); k0 == k1 gives a zero-length b.
        if (i % 2 == 0 && a.start != a.end) {
            V const d = a.end - a.start;
            int const k0 = std::uniform_int_distribution<int>(-2, 2)(engine);
            int const k1 = std::uniform_int_distribution<int>(-2, 2)(engine);
            b.start = a.start + d * (k0 / 2.0);
            b.end = a.start + d * (k1 / 2.0);
        }
        bool const expected = ReferenceIntersecting(a, b);
        EXPECT_EQ(a.IsIntersecting(b), expected);
        I first, second;
        EXPECT_EQ(a.GetIntersection(b, first, second) > 0, expected)
            << a.start.x << "," << a.start.y << " " << a.end.x << "," << a.end.y << " vs " << b.start.x << ","
            << b.start.y << " " << b.end.x << "," << b.end.y;
        S::IntersectionType t;
        // This holds in one direction only: a colinear overlap is expected as a meeting but
        // answers false here.
        if (a.GetNonColinearIntersection(b, t)) {
            EXPECT_TRUE(expected);
            EXPECT_EQ(std::abs(t.kind),
                      t.atEndOfThis && t.atEndOfOther ? 1 : (t.atEndOfThis || t.atEndOfOther ? 2 : 4));
        }
    }
}

TEST(GR_Segment2dTest, gaps_never_undercut_the_true_distance_and_stay_within_reach)
{
    GeometryRandom random(41);
    for (int i = 0; i < 3000; ++i) {
        S const a(random.Point(50), random.Point(50));
        S const b(random.Point(50), random.Point(50));
        double const maxSq = random.Uniform(0, 400);
        I first, second;
        int const n = a.GetGap(b, maxSq, first, second);
        // Reference: apart segments are nearest at one of the four ends.
        double const trueSq = std::pow(
            std::min({DistanceToSegment(a.start, b.start, b.end), DistanceToSegment(a.end, b.start, b.end),
                      DistanceToSegment(b.start, a.start, a.end), DistanceToSegment(b.end, a.start, a.end)}),
            2.0);
        I crossing, unused;
        // Crossing segments have distance 0 although their ends lie apart, so trueSq is meaningful
        // only when cross is false.
        bool const cross = a.GetIntersection(b, crossing, unused) > 0;
        if (n == 0) {
            EXPECT_FALSE(cross);
            EXPECT_GT(trueSq, maxSq - 1e-6);
            continue;
        }
        EXPECT_LE(first.gap, maxSq);
        if (!cross) {
            EXPECT_NEAR(first.gap, trueSq, 1e-6 * (1.0 + trueSq));
        } else {
            EXPECT_EQ(first.gap, 0.0);
        }
        // The two points lie on their segments, within a grid step after rounding.
        double ratio;
        // A grid step is about 0.00098, so rounding both coordinates moves a point by a squared
        // distance below 2e-6, within the 1e-5 allowed.
        EXPECT_LT(a.GetDistanceSq(first.thisSide.point, ratio), 1e-5);
        EXPECT_LT(b.GetDistanceSq(first.otherSide.point, ratio), 1e-5);
        EXPECT_EQ(first.gapVector, first.gap > 0 ? first.otherSide.point - first.thisSide.point : V());
        // Only a point inside its segment is rounded; an end keeps its exact coordinates.
        if (first.gap > 0.0 && first.thisSide.ratio > 0.0 && first.thisSide.ratio < 1.0) {
            EXPECT_TRUE(SegmentOnGrid(first.thisSide.point));
        }
        if (first.gap > 0.0 && first.otherSide.ratio > 0.0 && first.otherSide.ratio < 1.0) {
            EXPECT_TRUE(SegmentOnGrid(first.otherSide.point));
        }
    }
}

//   other side (3.3, 0.5)
//        |
//   -----x---------- a      the gap foot on a moves onto the grid, away from b
TEST(GR_Segment2dTest, inner_gap_ends_are_rounded_away_from_each_other)
{
    S const a(P(0, 0), P(10, 0));
    S const b(P(3.3, 0.5), P(3.3, 5));
    I first, second;
    ASSERT_EQ(a.GetGap(b, 1.0, first, second), 1);
    // The gap keeps the value from before rounding, 0.5 squared. The foot moves from x = 3.3 to
    // 3379 / 1024 = 3.2998, so the squared length of gapVector is slightly larger.
    EXPECT_EQ(first.gap, 0.25);
    EXPECT_EQ(first.thisSide.point, P(std::floor(3.3 * 1024) / 1024, 0.0));
    EXPECT_EQ(first.otherSide.point, P(3.3, 0.5));
    EXPECT_EQ(first.gapVector, first.otherSide.point - first.thisSide.point);

    // With the other side below, the foot is rounded upwards.
    S const c(P(0, 0.3), P(10, 0.3));
    S const d(P(3.3, -0.5), P(3.3, -5));
    ASSERT_EQ(c.GetGap(d, 1.0, first, second), 1);
    // 0.3 * 1024 = 307.2 goes up to 308, since the other segment lies below.
    EXPECT_EQ(first.thisSide.point.y, std::ceil(0.3 * 1024) / 1024);

    // From this segment's end to the inside of the other: the other's foot moves away.
    S const e(P(0, 0), P(0, 2));
    S const f(P(-5, 2.7001), P(5, 2.7001));
    ASSERT_EQ(e.GetGap(f, 1.0, first, second), 1);
    EXPECT_EQ(first.thisSide.point, P(0, 2));
    EXPECT_TRUE(SegmentOnGrid(first.otherSide.point));
    EXPECT_GE(first.otherSide.point.y, 2.7001);
}

TEST(GR_Segment2dTest, swapping_sees_the_meeting_from_the_other_side)
{
    I r;
    r.thisSide.ratio = 0.25;
    r.otherSide.ratio = 0.75;
    r.gap = 2.0;
    r.gapVector = V(1, 1);
    // The gap vector runs from this side to the other, so exchanging the sides must also turn it
    // round.
    r.Swap();
    EXPECT_EQ(r.thisSide.ratio, 0.75);
    EXPECT_EQ(r.otherSide.ratio, 0.25);
    EXPECT_EQ(r.gapVector, V(-1, -1));
}

TEST(GR_Segment2dTest, direction_list_is_sorted_by_angle_with_aligned_neighbours_flagged)
{
    S const a(P(-1, 0), P(1, 0));
    S const b(P(0, -1), P(0, 1));
    I first, second;
    ASSERT_EQ(a.GetIntersection(b, first, second), 1);
    // Fills the list that the GetDirection calls below read. Entries are in order of rising angle,
    // here -90, 0, 90 and 180 degrees, and the neighbour of the last entry is the first.
    first.ComputeDirections();
    ASSERT_EQ(first.GetDirectionCount(), 4u);
    // Down (other backward), right (this forward), up (other forward), left (this backward).
    EXPECT_EQ(first.GetDirection(0), I::OtherBackward);
    EXPECT_EQ(first.GetDirection(1), I::ThisForward);
    EXPECT_EQ(first.GetDirection(2), I::OtherForward);
    EXPECT_EQ(first.GetDirection(3), I::ThisBackward);
    EXPECT_EQ(first.GetNextNonAlignedDirection(I::ThisBackward), I::OtherBackward);
    EXPECT_EQ(first.GetNextNonAlignedDirection(I::ThisForward), I::OtherForward);

    // Colinear touching: every direction is parallel.
    I touch, unused;
    ASSERT_EQ(S(P(0, 0), P(1, 0)).GetIntersection(S(P(1, 0), P(2, 0)), touch, unused), 2);
    touch.ComputeDirections();
    // Directions of zero length get no entry, which leaves this backward and other forward. They
    // are opposite, not aligned.
    EXPECT_EQ(touch.GetDirectionCount(), 2u);
    EXPECT_FALSE(touch.IsAlignedWithNext(0));
    EXPECT_EQ(touch.GetNextNonAlignedDirection(I::ThisBackward), I::OtherForward);
    I lone;
    lone.thisSide.forward = V(1, 0);
    lone.otherSide.forward = V(3, 0);
    // Both directions have angle 0, whatever their lengths, so no direction at a different angle
    // is left to return.
    EXPECT_EQ(lone.GetNextNonAlignedDirection(I::ThisForward), I::None);
    EXPECT_EQ(lone.GetNextNonAlignedDirection(I::ThisBackward), I::None); // absent
    lone.ComputeDirections();
    EXPECT_EQ(lone.GetDirection(0), I::ThisForward); // new entries go before equal angles
    EXPECT_TRUE(lone.IsAlignedWithNext(0));
}

//        b2  b1
//         \ /      two curves crossing a at the same point; the one met first
//   -------x---- a  turning counter-clockwise from a's backward direction is less
TEST(GR_Segment2dTest, equal_ratios_are_ordered_by_the_angle_of_the_other_curve)
{
    S const a(P(0, 0), P(10, 0));
    I r1, r2, unused;
    ASSERT_EQ(a.GetIntersection(S(P(3, -2), P(7, 2)), r1, unused), 1); // comes from the lower left
    ASSERT_EQ(a.GetIntersection(S(P(7, -2), P(3, 2)), r2, unused), 1); // comes from the lower right
    EXPECT_EQ(r1.thisSide.ratio, r2.thisSide.ratio);
    // The first curve comes in 45 degrees counter-clockwise from a's backward direction, the
    // second 135, so the first is less.
    EXPECT_TRUE(r1.IsLess(r2));
    EXPECT_FALSE(r2.IsLess(r1));
    EXPECT_FALSE(r1.IsLess(r1));
    EXPECT_NE(r1.IsGreater(r2), r2.IsGreater(r1));

    I early, late;
    ASSERT_EQ(a.GetIntersection(S(P(2, -2), P(2, 2)), early, unused), 1);
    ASSERT_EQ(a.GetIntersection(S(P(8, -2), P(8, 2)), late, unused), 1);
    EXPECT_TRUE(early.IsLess(late));
    EXPECT_FALSE(late.IsLess(early));
    EXPECT_TRUE(late.IsGreater(early));
    EXPECT_FALSE(early.IsGreater(late));
    GR_Segment2d::IntersectionLess less;
    GR_Segment2d::IntersectionGreater greater;
    EXPECT_TRUE(less(early, late));
    EXPECT_TRUE(greater(late, early));

    // Crossing upwards, the other curve's backward direction follows a's backward one.
    EXPECT_TRUE(early.IsLessFrom());
    EXPECT_FALSE(early.IsGreaterFrom());
    I down;
    ASSERT_EQ(a.GetIntersection(S(P(2, 2), P(2, -2)), down, unused), 1);
    EXPECT_FALSE(down.IsLessFrom());
    EXPECT_TRUE(down.IsGreaterFrom());
}

//   b ends just above a (first), or starts there (second)
TEST(GR_Segment2dTest, gap_records_answer_from_the_gap_vector)
{
    S const a(P(0, 0), P(10, 0));
    I ending, starting, unused;
    ASSERT_EQ(a.GetGap(S(P(4, 5), P(4, 1)), 4.0, ending, unused), 1);
    ASSERT_EQ(a.GetGap(S(P(4, 1), P(4, 5)), 4.0, starting, unused), 1);
    ASSERT_EQ(ending.gap, 1.0);
    EXPECT_EQ(ending.gapVector, V(0, 1));
    ending.ComputeDirections();
    EXPECT_EQ(ending.GetDirectionCount(), 3u);
    // At a crossing the two answers were opposite; for this gap above a they agree, true when the
    // other segment ends there and false when it starts.
    EXPECT_TRUE(ending.IsLessFrom());
    EXPECT_TRUE(ending.IsGreaterFrom());
    EXPECT_FALSE(starting.IsLessFrom());
    EXPECT_FALSE(starting.IsGreaterFrom());
}

} // namespace
