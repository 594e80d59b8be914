/*
 * Tests what a path answers about crossings, containment, gaps and nearest points. Many tests work
 * out the answer a second way, by going through pairs of segments, by a winding number, or by
 * asking a fresh copy of the path, and compare it on random input drawn from fixed seeds.
 * Positions along a path are ratios whose whole part is the segment and whose fraction is the
 * place on it, so 2.5 is halfway along the third segment. Several random tests end with a minimum
 * count, so that they cannot pass on inputs that hit nothing.
 */
#include "GR_BezierPath2d.h"
#include "GR_SplitAllowance.h"

#include "GeometryTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

namespace {

using P = GR_Point2d;
using I = GR_Segment2d::Intersection;
using Path = GR_BezierPath2d;
constexpr auto EvenOdd = GR_Constants::EvenOdd;
constexpr auto NonZero = GR_Constants::NonZero;

Path QueryPolyline(std::initializer_list<P> points)
{
    Path path;
    for (P const& p : points)
        path.Append(p, true);
    return path;
}

// Makes one point more than the number of segments, all of them on the path.
Path RandomQueryPolyline(GeometryRandom& random, int segments, double extent = 100.0)
{
    Path path;
    for (int i = 0; i <= segments; ++i)
        path.Append(random.Point(extent), true);
    return path;
}

using Key = std::tuple<double, double>;

// Sorting removes the order in which the crossings were found, which differs between a path search
// and a loop over pairs. Duplicates stay, so a crossing reported twice must be reported twice by
// both.
std::vector<Key> PathKeys(std::vector<I> const& records)
{
    std::vector<Key> keys;
    for (I const& r : records)
        keys.emplace_back(r.thisSide.ratio, r.otherSide.ratio);
    std::sort(keys.begin(), keys.end());
    return keys;
}

GR_Bezier2d Segment(Path const& path, unsigned int k)
{
    GR_Bezier2d curve(3, GR_Constants::Closed, GR_Constants::Closed);
    path.GetBezier(k, curve);
    // Gives the curve the path's own parameters, so that a crossing halfway along segment 2 is
    // recorded as 2.5 and can be compared with the path's records directly.
    curve.SetParameters(k, k + 1.0);
    return curve;
}

// Brute force: every pair of segments as curves with closed ends.
std::vector<Key> ReferencePathCrossings(Path const& a, Path const& b)
{
    std::vector<I> records;
    // Both ends are closed, so a crossing right on a joint can turn up once for each segment that
    // meets there.
    for (unsigned int k = 0; k < a.GetNumSegments(); ++k)
        for (unsigned int l = 0; l < b.GetNumSegments(); ++l)
            Segment(a, k).GetIntersections(Segment(b, l), records);
    return PathKeys(records);
}

TEST(GR_PathQueriesTest, crossings_of_two_paths_match_every_pair_of_segments_on_random_input)
{
    GeometryRandom random(60);
    int total = 0;
    for (int i = 0; i < 60; ++i) {
        Path const a = random.Path(random.Integer(1, 12));
        Path b = random.Path(random.Integer(1, 12));
        // Every third path is compacted first; this must not change the answers.
        if (i % 3 == 0)
            b.OptimizeMemory();
        std::vector<I> out;
        int const n = a.GetIntersections(b, true, out);
        EXPECT_EQ(n, static_cast<int>(out.size()));
        EXPECT_EQ(PathKeys(out), ReferencePathCrossings(a, b));
        total += n;
        // The yes-or-no query must agree with the count of the full search.
        EXPECT_EQ(a.IsIntersecting(b, true), n > 0);

        GR_Segment2d const s(random.Point(), random.Point());
        std::vector<I> withSegment;
        a.GetIntersections(s, withSegment);
        std::vector<I> expected;
        // The same comparison for a path against one straight segment, again by asking each curve
        // on its own.
        for (unsigned int k = 0; k < a.GetNumSegments(); ++k)
            Segment(a, k).GetIntersections(s, expected);
        EXPECT_EQ(PathKeys(withSegment), PathKeys(expected));
    }
    EXPECT_GT(total, 100);
}

TEST(GR_PathQueriesTest, degenerate_and_coincident_paths_match_every_pair_of_segments)
{
    GeometryRandom random(66);
    for (int i = 0; i < 20; ++i) {
        Path a = random.Path(random.Integer(2, 6));
        // A zero-length line and a collapsed cubic in the middle.
        P const joint = a.GetToPoint();
        // Repeating the joint adds the zero-length line; the next three points, all on the joint
        // too, add the cubic.
        a.Append(joint, true);
        a.Append(joint, false);
        a.Append(joint, false);
        a.Append(joint, true);
        a.Append(random.Path(2));
        Path reversed;
        a.GetReverse(reversed);
        // Against itself and its own reverse, the path lies on the other along its whole length.
        for (Path const* b : {&a, &reversed}) {
            std::vector<I> out;
            a.GetIntersections(*b, true, out);
            EXPECT_EQ(PathKeys(out), ReferencePathCrossings(a, *b));
            EXPECT_FALSE(out.empty());
        }
        // Under the sanitizers: self-crossings of a path that runs over a point twice.
        std::vector<I> self;
        a.GetIntersections(false, self);
    }
}

//   a: (0,0) -> (10,0)     b: (10,0) -> (10,10)    they share only an end
TEST(GR_PathQueriesTest, strokes_sharing_only_an_end_cross_only_with_ends)
{
    Path const a = QueryPolyline({P(0, 0), P(10, 0)});
    Path const b = QueryPolyline({P(10, 0), P(10, 10)});
    EXPECT_FALSE(a.IsIntersecting(b, false));
    EXPECT_TRUE(a.IsIntersecting(b, true));
    // Shares the start of a, where b shares its end, so both ends of a are covered.
    Path const c = QueryPolyline({P(0, 0), P(-10, 5)});
    EXPECT_FALSE(a.IsIntersecting(c, false));
    EXPECT_TRUE(a.IsIntersecting(c, true));
    // Crosses a in its middle at (5,0), which counts even without ends.
    Path const crossing = QueryPolyline({P(5, -5), P(5, 5)});
    EXPECT_TRUE(a.IsIntersecting(crossing, false));
}

// Reference for polylines in general position: proper crossings of segment
// pairs that are not neighbours; the closing point of a closed path counts only
// with ends.
int ReferenceSelfCrossings(Path const& path, bool withEnds)
{
    unsigned int const n = path.GetNumSegments();
    int count = 0;
    for (unsigned int i = 0; i < n; ++i)
        for (unsigned int j = i + 2; j < n; ++j) {
            GR_Segment2d const a(path.GetFromPoint(i), path.GetToPoint(i));
            GR_Segment2d const b(path.GetFromPoint(j), path.GetToPoint(j));
            I first, second;
            count += a.GetIntersection(b, first, second);
        }
    // In a closed path the loop above does pair the first segment with the last. For a square the
    // pairs are 0-2, 0-3 and 1-3; 0-3 meets at the closing point, so 1 - 1 leaves 0. With two
    // segments that pair is never visited, hence n > 2.
    if (!withEnds && path.IsClosed() && n > 2)
        --count; // the first and last segment meet at the closing point
    return count;
}

TEST(GR_PathQueriesTest, self_crossings_of_random_polylines_match_the_pairs_of_segments)
{
    GeometryRandom random(61);
    for (int i = 0; i < 100; ++i) {
        Path path = RandomQueryPolyline(random, random.Integer(1, 20));
        // Closing a single segment would run back over it.
        if (i % 2 == 0 && path.GetNumSegments() >= 2)
            path.ClosePath();
        for (bool withEnds : {false, true}) {
            std::vector<I> out;
            // The search without ends comes first in the loop, into a vector of its own for each
            // setting.
            EXPECT_EQ(path.GetIntersections(withEnds, out), ReferenceSelfCrossings(path, withEnds));
            for (I const& r : out)
                EXPECT_LT(r.thisSide.point.GetDistance(r.otherSide.point), 1e-9);
        }
    }
}

// One path of 32 copies of a cubic folding back along itself (its far control
// point draws its two legs out a third of a million units, a hair apart),
// running back and forth: every pair of its segments lies on one another, and
// each pair alone would halve 4,096 times (about 500 pairs, seconds of work).
// The search as a whole gets what its 32 curves would get alone, and answers
// within it.
TEST(GR_PathQueriesTest, a_path_piled_on_itself_halves_no_more_than_its_curves_would_alone)
{
    Path piled;
    piled.Append(P(8, 0), true);
    for (int k = 0; k < 32; ++k) {
        double const dy = 1e-6 * (k + 1);
        // Odd copies take the same two control points in the opposite order and run from x = 27
        // back to 8, each copy a millionth higher than the one before.
        bool const back = k % 2 == 1;
        piled.Append(P(back ? 0 : 22, (back ? 5 : -327680) + dy), false);
        piled.Append(P(back ? 22 : 0, (back ? -327680 : 5) + dy), false);
        piled.Append(P(back ? 8 : 27, dy), true);
    }
    ASSERT_EQ(piled.GetNumSegments(), 32u);
    GR_SplitAllowance const outer(piled.GetNumSegments()); // the search shares it
    std::vector<I> out;
    piled.GetIntersections(false, out);
    // Zero shows that the search used up the whole allowance, so the limit was really reached. It
    // is read while outer is still alive.
    EXPECT_EQ(GR_SplitAllowance::Left(), 0u);
    EXPECT_FALSE(out.empty());
    // The two sides must agree within one unit here, a much looser bound than the 1e-9 asked of
    // the random polylines.
    for (I const& r : out)
        EXPECT_LT(r.thisSide.point.GetDistance(r.otherSide.point), 1.0);
}

//   +----+        +--+
//   |    |         \/      a closed square has no self-crossing at its
//   +----+         /\      closing point; a figure eight has one
//                 +--+
TEST(GR_PathQueriesTest, closing_points_and_figure_eights)
{
    Path const square = QueryPolyline({P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(0, 0)});
    std::vector<I> out;
    EXPECT_EQ(square.GetIntersections(false, out), 0);
    EXPECT_EQ(square.GetIntersections(true, out), 1);
    // Emptied so that out[0] below is the record of the figure eight and not that of the square.
    out.clear();
    // Segment 0 from (0,0) to (10,10) and segment 2 from (10,0) to (0,10) cross halfway, at ratios
    // 0.5 and 2.5. The earlier place on the path is on this side of the record.
    Path const eight = QueryPolyline({P(0, 0), P(10, 10), P(10, 0), P(0, 10), P(0, 0)});
    ASSERT_EQ(eight.GetIntersections(false, out), 1);
    EXPECT_EQ(out[0].thisSide.point, P(5, 5));
    EXPECT_EQ(out[0].thisSide.ratio, 0.5);
    EXPECT_EQ(out[0].otherSide.ratio, 2.5);

    // A looping cubic segment inside a path.
    Path loop;
    // The straight line in front makes the looping cubic segment 1, so its crossing must be
    // reported above 1.0 and not with the cubic's own parameter.
    loop.Append(P(-50, 0), true);
    loop.Append(P(0, 0), true);
    loop.Append(P(200, 100), false);
    loop.Append(P(-100, 100), false);
    loop.Append(P(100, 0), true);
    out.clear();
    ASSERT_EQ(loop.GetIntersections(false, out), 1);
    EXPECT_GT(out[0].thisSide.ratio, 1.0);
}

TEST(GR_PathQueriesTest, single_point_paths_intersect_and_contain_nothing)
{
    Path const single = QueryPolyline({P(5, 5)});
    Path const square = QueryPolyline({P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(0, 0)});
    std::vector<I> out;
    EXPECT_EQ(single.GetIntersections(square, true, out), 0);
    EXPECT_EQ(square.GetIntersections(single, true, out), 0);
    EXPECT_EQ(single.GetIntersections(true, out), 0);
    EXPECT_FALSE(single.IsContaining(P(5, 5), NonZero));
    EXPECT_FALSE(Path().IsContaining(P(0, 0), EvenOdd));
    I limit, result;
    EXPECT_FALSE(single.GetMinIntersection(square, limit, result));
    // The bound is so large that a refusal can only come from the path having no segment.
    double best = 1e300, t;
    EXPECT_FALSE(single.GetClosestPoint(P(0, 0), best, t));
    // An empty path is neither inside nor outside; callers cannot take the negation of one for the
    // other.
    EXPECT_FALSE(Path().IsInside(square, NonZero));
    EXPECT_FALSE(Path().IsOutside(square, NonZero));
}

//      /\        the ray from p to the right passes exactly through the
//   p /  \ <--   right corner: the two segments there count 2 each
//     \  /
//      \/
TEST(GR_PathQueriesTest, a_ray_through_a_joint_counts_one_crossing)
{
    Path const diamond = QueryPolyline({P(0, -2), P(2, 0), P(0, 2), P(-2, 0), P(0, -2)});
    // Starts with the opposite of the expected value, so the call has to write it.
    bool touched = true;
    double nearest = 1e300;
    // The ray leaves from inside and meets the outline at (2,0) alone. Two halves of 2 add up to
    // 4, the value of one full crossing.
    EXPECT_EQ(diamond.CountDirectedIntersections(GR_Segment2d(P(-1, 0), P(10, 0)), touched, nearest), 4);
    EXPECT_FALSE(touched);
    EXPECT_TRUE(diamond.IsContaining(P(-1, 0), EvenOdd));
    EXPECT_TRUE(diamond.IsContaining(P(-1, 0), NonZero));
    // Grazing the top corner from outside: up then down.
    EXPECT_EQ(diamond.CountDirectedIntersections(GR_Segment2d(P(-3, 2), P(10, 2)), touched, nearest), 0);
    EXPECT_FALSE(diamond.IsContaining(P(-1, 1.5), EvenOdd));
}

TEST(GR_PathQueriesTest, a_square_traced_twice_is_inside_only_by_the_winding_rule)
{
    Path const twice = QueryPolyline(
        {P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(0, 0)});
    // A ray from the middle crosses the right side twice in the same direction: two crossings are
    // even, so outside by one rule, but a winding of 2 is not zero, so inside by the other.
    EXPECT_FALSE(twice.IsContaining(P(5, 5), EvenOdd));
    EXPECT_TRUE(twice.IsContaining(P(5, 5), NonZero));
    EXPECT_FALSE(twice.IsContaining(P(15, 5), NonZero));
}

// Independent reference: crossing number and winding number of a polygon.
int Winding(std::vector<P> const& polygon, P const& p)
{
    // The polygon must repeat its first point at the end, since the loop does not join the last
    // point to the first.
    int winding = 0;
    for (std::size_t i = 0; i + 1 < polygon.size(); ++i) {
        P const a = polygon[i], b = polygon[i + 1];
        double const side = (b - a).Cross(p - a);
        // An edge owns its lower end but not its upper one, so a corner at the height of p is not
        // counted twice, and level edges never count. For p = (5,5) and the edge from (10,0) to
        // (10,10) the cross product is 50, so it adds one.
        if (a.y <= p.y && b.y > p.y && side > 0)
            ++winding;
        else if (a.y > p.y && b.y <= p.y && side < 0)
            --winding;
    }
    return winding;
}

TEST(GR_PathQueriesTest, inside_tests_agree_with_winding_numbers_on_random_polygons)
{
    GeometryRandom random(62);
    int inside = 0;
    for (int i = 0; i < 60; ++i) {
        Path path = RandomQueryPolyline(random, random.Integer(3, 15));
        // Closing comes before the points are copied, which gives Winding the repeated first point
        // it needs.
        path.ClosePath();
        std::vector<P> polygon;
        for (unsigned int k = 0; k < path.GetNumPoints(); ++k)
            polygon.push_back(path.GetPoint(k));
        for (int j = 0; j < 50; ++j) {
            P const p = random.Point(110.0);
            int const w = Winding(polygon, p);
            EXPECT_EQ(path.IsContaining(p, NonZero), w != 0);
            // Each crossing changes the winding by one up or down, so its parity is that of the
            // crossing number. Comparing with 0 matters: -3 % 2 is -1 in C++, not 1.
            EXPECT_EQ(path.IsContaining(p, EvenOdd), w % 2 != 0);
            inside += w != 0;
        }
    }
    EXPECT_GT(inside, 100);
}

TEST(GR_PathQueriesTest, a_curved_outline_contains_its_middle)
{
    // A circle of four cubic quarters, counter-clockwise.
    double const k = 0.5522847498 * 100;
    Path circle;
    circle.Append(P(100, 0), true);
    circle.Append(P(100, k), false);
    circle.Append(P(k, 100), false);
    circle.Append(P(0, 100), true);
    circle.Append(P(-k, 100), false);
    circle.Append(P(-100, k), false);
    circle.Append(P(-100, 0), true);
    circle.Append(P(-100, -k), false);
    circle.Append(P(-k, -100), false);
    circle.Append(P(0, -100), true);
    circle.Append(P(k, -100), false);
    circle.Append(P(100, -k), false);
    circle.Append(P(100, 0), true);
    GeometryRandom random(63);
    for (int i = 0; i < 300; ++i) {
        P const p = random.Point(120.0);
        double const r = p.GetDistance();
        // The cubics only come near a true circle, so points within 2 of the edge are left out,
        // where the radius could not decide.
        if (std::abs(r - 100.0) < 2.0)
            continue;
        EXPECT_EQ(circle.IsContaining(p, EvenOdd), r < 100.0);
        EXPECT_EQ(circle.IsContaining(p, NonZero), r < 100.0);
    }

    Path const small = QueryPolyline({P(-10, -10), P(10, -10), P(10, 10), P(-10, 10), P(-10, -10)});
    Path const far = QueryPolyline({P(300, 300), P(310, 300), P(310, 310), P(300, 300)});
    // Runs right through the circle, so both tests must say no; being not inside does not make a
    // path outside.
    Path const across = QueryPolyline({P(-200, 0), P(200, 0)});
    EXPECT_TRUE(small.IsInside(circle, NonZero));
    EXPECT_FALSE(small.IsOutside(circle, NonZero));
    EXPECT_FALSE(circle.IsInside(small, NonZero));
    EXPECT_TRUE(far.IsOutside(circle, NonZero));
    EXPECT_FALSE(far.IsInside(circle, NonZero));
    EXPECT_FALSE(across.IsInside(circle, NonZero));
    EXPECT_FALSE(across.IsOutside(circle, NonZero));
}

// A closed wavy ring of cubic segments around the origin.
Path WavyRing(int segments, double radius)
{
    auto at = [radius](double angle) {
        double const r = radius * (1.0 + 0.2 * std::sin(7.0 * angle));
        // Rounding to float precision gives the ring coordinates a float can hold exactly.
        return P(static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)));
    };
    double const step = 2.0 * M_PI / segments;
    Path ring;
    ring.Append(at(0.0), true);
    for (int k = 0; k < segments; ++k) {
        // The inner control points lie on the wave too, at one and two thirds of the step.
        double const a = k * step;
        ring.Append(at(a + step / 3.0), false);
        ring.Append(at(a + 2.0 * step / 3.0), false);
        // The last point is taken at angle 0 again, since the sine of a rounded full turn is not
        // exactly zero and the ring would fail to close.
        ring.Append(k + 1 == segments ? at(0.0) : at(a + step), true);
    }
    return ring;
}

// Points on a grid, and on rays at the exact height of every point of the
// path, where a ray runs through joints and extremes.
std::vector<P> ProbePoints(Path const& path, double extent)
{
    std::vector<P> points;
    // A grid of 25 by 25 points from -extent to +extent; for 130 they lie about 10.8 apart.
    for (int i = 0; i <= 24; ++i)
        for (int j = 0; j <= 24; ++j)
            points.emplace_back(-extent + i * extent / 12.0, -extent + j * extent / 12.0);
    // Control points are included, not just points on the curve. For each there is a probe at the
    // far left, one just left of the point and one on the axis x = 0.
    for (unsigned int i = 0; i < path.GetNumPoints(); ++i)
        for (double x : {-extent, path.GetPoint(i).x - 1.0, 0.0})
            points.emplace_back(x, path.GetPoint(i).y);
    return points;
}

// Inside answers under both rules, each point asked twice, so that the path
// keeps what it keeps between queries.
std::vector<int> InsideAnswers(Path const& path, std::vector<P> const& points)
{
    std::vector<int> answers;
    for (P const& p : points) {
        // Packs both rules into one number: 3 is inside by both, 1 by winding alone, as in the
        // middle of a square traced twice.
        int const a = path.IsContaining(p, NonZero) + 2 * path.IsContaining(p, EvenOdd);
        EXPECT_EQ(a, path.IsContaining(p, NonZero) + 2 * path.IsContaining(p, EvenOdd));
        answers.push_back(a);
    }
    return answers;
}

// A copy keeps nothing, and answers its first query by every segment.
std::vector<int> FreshAnswers(Path const& path, std::vector<P> const& points)
{
    std::vector<int> answers;
    // Each rule gets a copy of its own, so neither query can profit from the other.
    for (P const& p : points)
        answers.push_back(Path(path).IsContaining(p, NonZero) + 2 * Path(path).IsContaining(p, EvenOdd));
    return answers;
}

TEST(GR_PathQueriesTest, inside_tests_asked_again_answer_as_a_fresh_path_does)
{
    GeometryRandom random(64);
    std::vector<Path> paths = {WavyRing(40, 100.0), WavyRing(300, 100.0)};
    for (int i = 0; i < 4; ++i) {
        paths.push_back(RandomQueryPolyline(random, random.Integer(16, 120)));
        paths.back().ClosePath();
        paths.push_back(random.Path(random.Integer(16, 60), 0, 100.0));
        paths.back().ClosePath();
    }
    // Tall segments, and one of no height at all.
    paths.push_back(
        QueryPolyline({P(0, -100), P(1, 100), P(2, -100), P(3, 100), P(4, -100), P(5, 100), P(6, -100),
                       P(7, 100), P(8, -100), P(9, 100), P(10, -100), P(11, 100), P(12, -100), P(13, 100),
                       P(14, -100), P(15, 100), P(16, -100), P(0, -100)}));
    paths.push_back(QueryPolyline({P(0, 5), P(10, 5), P(20, 5), P(30, 5), P(40, 5), P(50, 5), P(60, 5),
                                   P(70, 5), P(80, 5), P(90, 5), P(100, 5), P(110, 5), P(120, 5), P(130, 5),
                                   P(140, 5), P(150, 5), P(160, 5), P(0, 5)}));
    for (Path const& path : paths) {
        // Reaches past the ring's largest radius of 120, so that probes fall outside on all sides.
        std::vector<P> const points = ProbePoints(path, 130.0);
        EXPECT_EQ(InsideAnswers(path, points), FreshAnswers(path, points));
    }
}

TEST(GR_PathQueriesTest, every_kind_of_edit_drops_what_inside_tests_kept)
{
    Path const ring = WavyRing(40, 100.0);
    Path const other = WavyRing(24, 40.0);
    // Starts at (100,0), where the ring starts and ends, so it can replace the first segment or be
    // appended without a gap.
    GR_Bezier2d const bulge = MakeCubic(P(100, 0), P(140, 60), P(160, -60), P(90, 10));
    struct Edit
    {
        char const* name;
        std::function<void(Path&)> apply;
        // Whether the answers move, so that kept ones would be caught.
        bool moves;
    };
    std::vector<Edit> const edits = {
        {"SetPoint", [](Path& p) { p.SetPoint(30, P(125, -40)); }, true},
        {"SetFromPoint", [](Path& p) { p.SetFromPoint(P(0, 0)); }, true},
        {"SetToPoint", [](Path& p) { p.SetToPoint(P(-20, 10)); }, true},
        {"SetBezier", [&](Path& p) { p.SetBezier(0, bulge); }, true},
        {"Append point", [](Path& p) { p.Append(P(-120, -120), true); }, true},
        {"Append curve", [&](Path& p) { p.Append(bulge); }, true},
        {"Append path", [&](Path& p) { p.Append(other); }, true},
        {"AppendReverse", [&](Path& p) { p.AppendReverse(other); }, true},
        {"AppendTo", [&](Path& p) { p.AppendTo(other, 12); }, true},
        {"AppendFrom", [&](Path& p) { p.AppendFrom(other, 12); }, true},
        {"Erase", [](Path& p) { p.Erase(10, 40); }, true},
        {"Transform", [](Path& p) { p *= GR_Matrix2x3::CreateTranslate(GR_Vector2d(30, 45)); }, true},
        {"Round", [](Path& p) { p.Round(40.0); }, true},
        {"Reverse", [](Path& p) { p.Reverse(); }, false},
        {"TruncateTo", [](Path& p) { p.TruncateTo(13.5); }, true},
        {"TruncateFrom", [](Path& p) { p.TruncateFrom(27.25); }, true},
        {"Truncate", [](Path& p) { p.Truncate(5.5, 25.5); }, true},
        {"TruncateToAndRound", [](Path& p) { p.TruncateToAndRound(13.5); }, true},
        {"TruncateFromAndRound", [](Path& p) { p.TruncateFromAndRound(27.25); }, true},
        {"TruncateAndRound", [](Path& p) { p.TruncateAndRound(5.5, 25.5); }, true},
        {"InsertPoint", [](Path& p) { p.InsertPoint(3.5); }, false},
        {"InsertPoints",
         [](Path& p) {
             std::vector<double> ts = {1.5, 7.25, 20.5};
             p.InsertPoints(ts);
         },
         false},
        {"Straighten", [](Path& p) { p.Straighten(); }, false},
        {"Clear and rebuild",
         [&](Path& p) {
             p.Clear();
             p.Append(other);
         },
         true},
        {"Assign", [&](Path& p) { p = other; }, true},
        {"Split into",
         [&](Path& p) {
             // The split writes into a path that already holds kept answers of its own, which must
             // go; the other half is thrown away.
             Path right;
             ring.Split(20.5, p, right);
         },
         true},
        {"SplitAndRound into",
         [&](Path& p) {
             Path left;
             ring.SplitAndRound(20.5, left, p);
         },
         true},
    };
    std::vector<P> const points = ProbePoints(ring, 130.0);
    for (Edit const& edit : edits) {
        SCOPED_TRACE(edit.name);
        // Each edit starts from the untouched ring, so no edit depends on the ones before it.
        Path path = ring;
        // Asking before the edit is what fills the kept state; without it nothing stale could be
        // caught afterwards.
        std::vector<int> const before = InsideAnswers(path, points);
        GR_Box2d const boxBefore = path.GetBox();
        edit.apply(path);
        std::vector<P> probes = points;
        // The edited path has joints and extremes at new heights, so it gets probes of its own.
        std::vector<P> const more = ProbePoints(path, 130.0);
        probes.insert(probes.end(), more.begin(), more.end());
        // The copy is made after the edit and keeps nothing, so it shows the right answers for the
        // new shape.
        std::vector<int> const fresh = FreshAnswers(path, probes);
        EXPECT_EQ(InsideAnswers(path, probes), fresh);
        GR_Box2d const box = path.GetBox(), freshBox = Path(path).GetBox();
        EXPECT_EQ(box.GetMin(), freshBox.GetMin());
        EXPECT_EQ(box.GetMax(), freshBox.GetMax());
        // The ring's own probes come first in the list, so the old answers line up with the start
        // of the new ones. If neither the box nor an answer had moved, stale state would go
        // unnoticed.
        if (edit.moves)
            EXPECT_TRUE(box.GetMin() != boxBefore.GetMin() || box.GetMax() != boxBefore.GetMax() ||
                        !std::equal(before.begin(), before.end(), fresh.begin()));
    }
}

TEST(GR_PathQueriesTest, extreme_crossings_of_paths_are_the_nearest_ones_beyond_the_limit)
{
    GeometryRandom random(64);
    int found = 0;
    for (int i = 0; i < 100; ++i) {
        Path const a = RandomQueryPolyline(random, random.Integer(2, 10));
        Path const b = RandomQueryPolyline(random, random.Integer(2, 10));
        std::vector<I> all;
        a.GetIntersections(b, true, all);
        double const limitValue = random.Uniform(0.0, a.GetNumSegments());
        I limit;
        // Just the ratio on this side is set. With crossings at 0.4, 1.7 and 3.2 and a limit of 2,
        // the greatest below is 1.7 and the least above is 3.2; one right on the limit counts for
        // neither.
        limit.thisSide.ratio = limitValue;
        I result;
        // The result goes in as the worst value possible, below any ratio on the path, so that any
        // crossing found improves on it. The search for the least starts from 1e9 for the same
        // reason.
        result.thisSide.ratio = -1.0;
        double expected = -1.0;
        for (I const& r : all)
            if (r.thisSide.ratio < limitValue)
                expected = std::max(expected, r.thisSide.ratio);
        bool const got = a.GetMaxIntersection(b, limit, result);
        EXPECT_EQ(got, expected >= 0.0);
        if (got) {
            EXPECT_EQ(result.thisSide.ratio, expected);
            EXPECT_LT(result.thisSide.point.GetDistance(a.Evaluate(expected)), 1e-3);
            ++found;
        }
        I minResult;
        minResult.thisSide.ratio = 1e9;
        double expectedMin = 1e9;
        for (I const& r : all)
            if (r.thisSide.ratio > limitValue)
                expectedMin = std::min(expectedMin, r.thisSide.ratio);
        bool const gotMin = a.GetMinIntersection(b, limit, minResult);
        EXPECT_EQ(gotMin, expectedMin < 1e9);
        if (gotMin) {
            EXPECT_EQ(minResult.thisSide.ratio, expectedMin);
        }
    }
    EXPECT_GT(found, 20);
}

//   +--+          a hairpin whose arms are 3 apart: along the path they are
//   |  |          only 3 apart too, so a path never closes a gap with itself
//   |  |          there; a longer loop brings the arms far apart along the path
TEST(GR_PathQueriesTest, a_path_never_closes_a_gap_with_its_own_neighbourhood)
{
    GR_Bezier2d::GapTest const acceptAll;
    I low, high;
    low.thisSide.ratio = -1.0;
    high.thisSide.ratio = 1e9;
    Path const hairpin = QueryPolyline({P(0, 0), P(0, 5), P(3, 5), P(3, 0)});
    // The minimum search starts from the high end and the maximum search from the low end, so
    // neither start value can rule out a gap.
    I result = high;
    EXPECT_FALSE(hairpin.GetMinGap(hairpin, low, 4.0, acceptAll, result));
    result = low;
    EXPECT_FALSE(hairpin.GetMaxGap(hairpin, high, 4.0, acceptAll, result));

    // The path is 243 long, while its start (0,0) and end (3,0) are 3 apart, so the nearness along
    // the path no longer stands in the way.
    Path const loop =
        QueryPolyline({P(0, 0), P(0, 50), P(30, 50), P(30, 60), P(-20, 60), P(-20, -10), P(3, -10), P(3, 0)});
    // Apart along the path, but its end comes within 3 of its start.
    I minFound = high, maxFound = low;
    bool const foundMin = loop.GetMinGap(loop, low, 4.0, acceptAll, minFound);
    bool const foundMax = loop.GetMaxGap(loop, high, 4.0, acceptAll, maxFound);
    // Either search may be the one to find it, so one success is enough.
    ASSERT_TRUE(foundMin || foundMax);
    I const& found = foundMin ? minFound : maxFound;
    // The gap is held as a squared distance: 3 apart gives 9.
    EXPECT_EQ(found.gap, 9.0);
    // Which end is on which side is left open, so the smaller and the larger x are checked.
    EXPECT_EQ(std::min(found.thisSide.point.x, found.otherSide.point.x), 0.0);
    EXPECT_EQ(std::max(found.thisSide.point.x, found.otherSide.point.x), 3.0);

    // Against another path, neighbourhood does not matter.
    Path const shifted = QueryPolyline({P(0, 0), P(0, 5)});
    Path const beside = QueryPolyline({P(3, 5), P(3, 0)});
    I between = high;
    I betweenMax = low;
    EXPECT_TRUE(shifted.GetMinGap(beside, low, 4.0, acceptAll, between) ||
                shifted.GetMaxGap(beside, high, 4.0, acceptAll, betweenMax));
}

TEST(GR_PathQueriesTest, interval_distance_runs_along_the_control_polygon)
{
    Path const path = QueryPolyline({P(0, 0), P(3, 0), P(3, 4), P(0, 4), P(0, 10)});
    GR_Bezier2d::GapTest const acceptAll;
    Path::IntersectionInfo info(path, path, acceptAll);
    // From the end of the first interval to the start of the second: point 1 lies at 3 and point 3
    // at 10 along the path, which leaves 7.
    EXPECT_EQ(Path::GetIntervalDistance(Path::Interval(0, 1), Path::Interval(3, 4), info), 7.0);
    // The later interval is given first, and the distance is still positive: 7 - 3 = 4.
    EXPECT_EQ(Path::GetIntervalDistance(Path::Interval(2, 4), Path::Interval(0, 1), info), 4.0);
    // Intervals that touch at a point are 0 apart.
    EXPECT_EQ(Path::GetIntervalDistance(Path::Interval(0, 2), Path::Interval(2, 3), info), 0.0);
    EXPECT_EQ(info.cumulativeLengths, (std::vector<double>{0, 3, 7, 10, 16}));
}

TEST(GR_PathQueriesTest, closest_point_of_a_polyline_matches_its_nearest_segment)
{
    GeometryRandom random(65);
    for (int i = 0; i < 100; ++i) {
        Path const path = RandomQueryPolyline(random, random.Integer(1, 10));
        P const p = random.Point(150.0);
        double expected = 1e300;
        for (unsigned int k = 0; k < path.GetNumSegments(); ++k)
            expected = std::min(expected, DistanceToSegment(p, path.GetFromPoint(k), path.GetToPoint(k)));
        // Goes in as a squared bound and comes back as the squared distance, hence the square root
        // below.
        double best = 1e300, t = -1;
        ASSERT_TRUE(path.GetClosestPoint(p, best, t));
        EXPECT_NEAR(std::sqrt(best), expected, 1e-9);
        EXPECT_NEAR(path.Evaluate(t).GetDistance(p), expected, 1e-6);
        // Half the true squared distance as the bound: no point of the path is that near, so the
        // search must refuse.
        double tooClose = expected * expected * 0.5;
        EXPECT_FALSE(path.GetClosestPoint(p, tooClose, t));
    }
}

} // namespace
