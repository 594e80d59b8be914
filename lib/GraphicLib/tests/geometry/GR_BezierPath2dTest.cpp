/*
 * Exercises a path made of on-curve and control points, in both of its layouts: an explicit list
 * of on-curve indexes, and a uniform one that needs just a common degree. Small hand-built paths
 * fix exact indexes and coordinates, while random paths, drawn from generators with constant
 * seeds, compare one operation with an equivalent chain of others or with evaluating the original
 * path. A parameter t counts segments, so its whole part selects a segment and whole numbers fall
 * on on-curve points. Coordinates are stored in single precision, which is why many comparisons
 * carry a tolerance.
 */
#include "GR_BezierPath2d.h"
#include "GR_PathLimitError.h"

#include "GeometryTestUtil.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using P = GR_Point2d;
using V = GR_Vector2d;
using Path = GR_BezierPath2d;

// Compares each axis by itself, so the tolerance bounds the error in x and in y, not the distance.
void ExpectPathPointNear(P const& a, P const& b, double tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

bool PathOnGrid(P const& p)
{
    return std::floor(p.x * 1024.0) == p.x * 1024.0 && std::floor(p.y * 1024.0) == p.y * 1024.0;
}

// Collects the indexes through the accessor and not through GetIndices(), which is empty in the
// uniform layout; this way both layouts can be compared.
std::vector<unsigned int> OnCurve(Path const& path)
{
    std::vector<unsigned int> indexes;
    for (unsigned int k = 0; k < path.GetNumPointsOnCurve(); ++k)
        indexes.push_back(path.GetOnCurveIndex(k));
    return indexes;
}

// Points appended one by one: c marks a control point.
Path Build(std::initializer_list<std::pair<P, bool>> points)
{
    Path path;
    for (auto const& [p, onCurve] : points)
        path.Append(p, onCurve);
    return path;
}

// Makes a chain of bent cubics along the x axis, neighbours sharing their joint. Segment k runs
// from (3k, 0) to (3k + 3, 0), so there are 3 * segments + 1 points and the on-curve ones sit at
// indexes 0, 3, 6 and so on. Points are appended singly, which leaves the path in the explicit
// layout.
Path Cubics(int segments)
{
    Path path;
    path.Append(P(0, 0), true);
    for (int k = 0; k < segments; ++k) {
        path.Append(P(3 * k + 1, 1), false);
        path.Append(P(3 * k + 2, 1), false);
        path.Append(P(3 * k + 3, 0), true);
    }
    return path;
}

TEST(GR_BezierPath2dTest, uniform_and_explicit_twins_answer_alike_and_compare_equal)
{
    Path explicitPath = Cubics(3);
    Path uniform = explicitPath;
    // Returns the common degree after dropping the index list, or 0 if the path cannot be stored
    // that way.
    EXPECT_EQ(uniform.OptimizeMemory(), 3u);
    EXPECT_TRUE(uniform.GetIndices().empty());
    // Without a list the answers follow from the degree: 10 points give (10 - 1) / 3 + 1 = 4
    // on-curve ones, and index 6 is on-curve because 3 divides it, while 5 is not.
    EXPECT_EQ(uniform.GetNumPointsOnCurve(), 4u);
    EXPECT_TRUE(uniform.IsOnCurve(6));
    EXPECT_FALSE(uniform.IsOnCurve(5));
    EXPECT_EQ(OnCurve(uniform), OnCurve(explicitPath));
    EXPECT_TRUE(uniform == explicitPath);
    EXPECT_TRUE(explicitPath == uniform);
    Path::BezierPath2dLessXY less;
    // Paths that compare equal must be less in neither direction, or an ordered container would
    // keep both layouts of one path as different keys.
    EXPECT_FALSE(less(uniform, explicitPath));
    EXPECT_FALSE(less(explicitPath, uniform));
    EXPECT_FALSE(less(uniform, uniform));
    EXPECT_EQ(uniform.OptimizeMemory(), 3u);
    // Goes back to the explicit layout, which a uniform degree of 0 reports.
    uniform.RecomputeIndices();
    EXPECT_EQ(uniform.GetUniformDegree(), 0u);
    EXPECT_EQ(OnCurve(uniform), OnCurve(explicitPath));
}

TEST(GR_BezierPath2dTest, optimizing_needs_equal_degrees_and_on_curve_ends)
{
    // Degrees 2 and 1 differ, so no single stride finds the on-curve points. In the next two paths
    // a control point at an end breaks the rule that the first and last index are on-curve, and a
    // single point has no segment to take a degree from.
    Path mixed = Build({{P(0, 0), true}, {P(1, 1), false}, {P(2, 0), true}, {P(3, 0), true}});
    EXPECT_EQ(mixed.OptimizeMemory(), 0u);
    Path controlLast = Build({{P(0, 0), true}, {P(1, 1), true}, {P(2, 0), false}});
    EXPECT_EQ(controlLast.OptimizeMemory(), 0u);
    Path controlFirst = Build({{P(0, 0), false}, {P(1, 1), true}, {P(2, 0), true}});
    EXPECT_EQ(controlFirst.OptimizeMemory(), 0u);
    Path single = Build({{P(0, 0), true}});
    EXPECT_EQ(single.OptimizeMemory(), 0u);
}

TEST(GR_BezierPath2dTest, path_order_compares_counts_then_points_then_degrees)
{
    Path::BezierPath2dLessXY less;
    Path const a = Build({{P(0, 0), true}, {P(1, 1), true}});
    Path const b = Build({{P(0, 0), true}, {P(1, 1), true}, {P(2, 2), true}});
    EXPECT_TRUE(less(a, b));
    Path const c = Build({{P(0, 0), true}, {P(1, 2), true}});
    EXPECT_TRUE(less(a, c));
    EXPECT_FALSE(less(c, a));
    Path const line2 = Build({{P(0, 0), true}, {P(1, 1), true}, {P(2, 2), true}});
    Path const quad = Build({{P(0, 0), true}, {P(1, 1), false}, {P(2, 2), true}});
    // Both paths hold the same three points; the control flag on the middle one leaves quad with
    // one segment against two.
    EXPECT_TRUE(less(quad, line2)); // fewer segments
    Path const q1 = Build({{P(0, 0), true}, {P(1, 1), false}, {P(2, 2), true}, {P(3, 3), true}});
    Path const q2 = Build({{P(0, 0), true}, {P(1, 1), true}, {P(2, 2), false}, {P(3, 3), true}});
    // Points and segment counts are equal here, so the degrees decide: q1 has 2 then 1, q2 has 1
    // then 2.
    EXPECT_TRUE(less(q2, q1)); // first differing degree: 1 < 2
    EXPECT_FALSE(less(q1, q2));
}

TEST(GR_BezierPath2dTest, appending_a_curve_shares_the_joint_without_comparing_it)
{
    Path path = Build({{P(0, 0), true}, {P(1, 0), true}});
    GR_Bezier2d b(2);
    b.SetPoint(0, P(50, 50)); // differs from the joint and is not used
    b.SetPoint(1, P(2, 1));
    b.SetPoint(2, P(3, 0));
    path.Append(b);
    // The path ends on-curve, so the first curve point is dropped and two are added: 2 + 2 = 4.
    // The old end (1, 0) stays as the joint.
    EXPECT_EQ(path.GetNumPoints(), 4u);
    EXPECT_EQ(OnCurve(path), (std::vector<unsigned int>{0, 1, 3}));
    EXPECT_EQ(path.GetDegree(1), 2u);

    // A path ending on a control point has no joint to share. All three curve points are added,
    // and the curve's start, now at index 2, ends the segment that was left open.
    Path open = Build({{P(0, 0), true}, {P(1, 0), false}});
    open.Append(b);
    EXPECT_EQ(open.GetNumPoints(), 5u);
    EXPECT_EQ(OnCurve(open), (std::vector<unsigned int>{0, 2, 4}));
}

TEST(GR_BezierPath2dTest, appending_a_path_that_starts_with_a_control_point_keeps_all_its_points)
{
    Path path = Build({{P(0, 0), true}, {P(1, 0), true}});
    Path const other = Build({{P(2, 0), false}, {P(3, 0), true}});
    // The other path starts with a control point, so nothing is shared and 2 + 2 = 4 points
    // result; the joined path below starts on-curve, loses that point, and gives 4 + 3 - 1 = 6.
    path.Append(other);
    EXPECT_EQ(path.GetNumPoints(), 4u);
    EXPECT_EQ(OnCurve(path), (std::vector<unsigned int>{0, 1, 3}));
    Path const joined = Build({{P(1, 0), true}, {P(2, 2), false}, {P(3, 0), true}});
    path.Append(joined);
    EXPECT_EQ(path.GetNumPoints(), 6u);
    EXPECT_EQ(OnCurve(path), (std::vector<unsigned int>{0, 1, 3, 5}));
    // Source and target are the same object, so appending must not read points that it has just
    // written: 6 + 6 - 1 = 11.
    path.Append(path);
    EXPECT_EQ(path.GetNumPoints(), 11u);
}

TEST(GR_BezierPath2dTest, reverse_appends_and_partial_appends_match_their_compositions_on_random_paths)
{
    GeometryRandom random(20);
    for (int i = 0; i < 200; ++i) {
        Path base = random.Path(random.Integer(0, 3));
        // About a quarter of the bases end on a control point, so appending is tested with and
        // without a shared joint; the similar draw below puts some sources in the uniform layout.
        if (random.Integer(0, 3) == 0)
            base.Append(random.Point(), false); // ends on a control point
        Path other = random.Path(random.Integer(1, 4));
        if (random.Integer(0, 3) == 0)
            other.OptimizeMemory();

        Path reversed;
        other.GetReverse(reversed);
        Path a = base, b = base;
        // AppendReverse must match reversing into a separate path and appending that. The index
        // lists are compared as well, since a wrong joint would shift them.
        a.AppendReverse(other);
        b.Append(reversed);
        EXPECT_TRUE(a == b);
        EXPECT_EQ(OnCurve(a), OnCurve(b));

        // Both 0 and the segment count can be drawn, so a cut may fall on either end of the path.
        // AppendTo must match TruncateFrom followed by Append, and AppendFrom must match
        // TruncateTo followed by Append.
        int const k = random.Integer(0, static_cast<int>(other.GetNumSegments()));
        Path head = other, tail = other;
        head.TruncateFrom(k);
        tail.TruncateTo(k);
        Path c = base, d = base, e = base, f = base;
        c.AppendTo(other, k);
        d.Append(head);
        e.AppendFrom(other, k);
        f.Append(tail);
        EXPECT_TRUE(c == d);
        EXPECT_TRUE(e == f);
    }
}

TEST(GR_BezierPath2dTest, reversal_mirrors_parameters)
{
    GeometryRandom random(21);
    for (int i = 0; i < 100; ++i) {
        Path const path = random.Path(random.Integer(1, 5));
        Path reversed = path;
        reversed.Reverse();
        double const n = path.GetNumSegments();
        double const t = random.Uniform(0.0, n);
        // Reversal maps parameter t to n - t: with 3 segments, the point at 0.5 is found at 2.5
        // afterwards.
        ExpectPathPointNear(reversed.Evaluate(n - t), path.Evaluate(t), 1e-3);
        reversed.Reverse();
        // Points are reordered and not recomputed, so two reversals have to restore the path
        // exactly.
        EXPECT_TRUE(reversed == path);
    }
}

TEST(GR_BezierPath2dTest, split_at_an_integer_puts_the_on_curve_point_at_both_ends)
{
    Path const path = Cubics(3);
    Path left, right;
    // Parameter 2.0 is the on-curve point at index 6. It ends the left part and starts the right
    // one, and neither part gets an extra zero-length segment.
    path.Split(2.0, left, right);
    EXPECT_EQ(left.GetNumSegments(), 2u);
    EXPECT_EQ(right.GetNumSegments(), 1u);
    EXPECT_EQ(left.GetToPoint(), P(6, 0));
    EXPECT_EQ(right.GetFromPoint(), P(6, 0));
}

TEST(GR_BezierPath2dTest, split_pieces_follow_the_path_on_random_input)
{
    GeometryRandom random(22);
    for (int i = 0; i < 200; ++i) {
        Path const path = random.Path(random.Integer(1, 5));
        double const n = path.GetNumSegments();
        double const t = random.Uniform(0.0, n);
        double const k = std::floor(t);
        Path left, right;
        path.SplitAndRound(t, left, right);
        EXPECT_EQ(left.GetToPoint(), right.GetFromPoint());
        EXPECT_TRUE(PathOnGrid(left.GetToPoint()));
        // Segment k is the one being cut and gives a piece to both sides. For n = 5 and t = 2.3, k
        // is 2, so the left has 3 segments and the right has 5 - 2 = 3. These counts hold for a t
        // inside a segment.
        ASSERT_EQ(left.GetNumSegments(), static_cast<unsigned int>(k) + 1);
        ASSERT_EQ(right.GetNumSegments(), static_cast<unsigned int>(n - k));
        double const s = random.Uniform(0.0, 0.99);
        // A piece has its own 0 to 1 range, mapped back to the path here. With t = 2.3 and s =
        // 0.5, the left's last segment matches 2.15 and the right's first matches 2.65. The
        // tolerance leaves room for the cut point moving to the 1/1024 grid.
        ExpectPathPointNear(left.Evaluate(k + s), path.Evaluate(k + s * (t - k)), 2e-3);
        ExpectPathPointNear(right.Evaluate(s), path.Evaluate(t + s * (k + 1 - t)), 2e-3);
        // Segments before the cut must be untouched, hence the far tighter bound; when k is 0 the
        // first segment is itself the cut one.
        if (k > 0)
            ExpectPathPointNear(left.Evaluate(s), path.Evaluate(s), 1e-9);
    }
}

TEST(GR_BezierPath2dTest, truncation_keeps_the_parameter_window_on_random_input)
{
    GeometryRandom random(23);
    for (int i = 0; i < 300; ++i) {
        Path const path = random.Path(random.Integer(1, 5));
        double const n = path.GetNumSegments();
        double a = random.Uniform(0.0, n), b = random.Uniform(0.0, n);
        // Puts one bound on an on-curve point in about a quarter of the runs, where no curve needs
        // cutting at that end.
        if (random.Integer(0, 3) == 0)
            a = std::floor(a);
        double const lo = std::min(a, b), hi = std::max(a, b);
        Path cut = path;
        // The bounds are passed in the order drawn, so a may exceed b and the result must still
        // run from the lower to the higher parameter.
        cut.TruncateAndRound(a, b);
        ExpectPathPointNear(cut.GetFromPoint(), path.Evaluate(lo), 1e-3);
        ExpectPathPointNear(cut.GetToPoint(), path.Evaluate(hi), 1e-3);
        EXPECT_TRUE(PathOnGrid(cut.GetFromPoint()));
        EXPECT_TRUE(PathOnGrid(cut.GetToPoint()));
        // Counts the segments the window touches: 1.3 to 2.6 gives 3 - 1 = 2. Equal bounds on a
        // whole number leave one point, so the minimum of 1 is taken back to 0.
        unsigned int const expectedSegments =
            std::max(1.0, std::ceil(hi) - std::floor(lo)) - (hi == lo && lo == std::floor(lo) ? 1 : 0);
        EXPECT_EQ(cut.GetNumSegments(), expectedSegments) << lo << " " << hi;
    }
}

TEST(GR_BezierPath2dTest, inserting_points_keeps_the_shape_and_the_remaining_parameters_valid)
{
    GeometryRandom random(24);
    for (int i = 0; i < 100; ++i) {
        Path const path = random.Path(random.Integer(1, 4));
        std::vector<double> ts;
        for (int j = random.Integer(1, 5); j > 0; --j)
            ts.push_back(random.Uniform(0.0, path.GetNumSegments()));
        ts.push_back(1.0); // an integer is skipped
        std::vector<double> const original = ts;
        Path inserted = path;
        // Rewrites the vector in place, keeping its order, so that each entry gives the parameter
        // of the same point in the new path. With two segments, {0.5, 1.0} becomes {1, 2}: the old
        // joint moves up because a point was inserted before it.
        EXPECT_TRUE(inserted.InsertPoints(ts));
        // Each parameter inside a segment adds one segment; the 1.0 at the end already has an
        // on-curve point and adds none.
        EXPECT_EQ(inserted.GetNumSegments(), path.GetNumSegments() + original.size() - 1);
        for (std::size_t j = 0; j < ts.size(); ++j) {
            EXPECT_EQ(ts[j], std::floor(ts[j]));
            ExpectPathPointNear(inserted.Evaluate(ts[j]), path.Evaluate(original[j]), 5e-3);
        }
    }
    Path path = Cubics(2);
    // False reports that nothing was inserted. Cutting at 0.5 splits the first cubic into two
    // cubics, so the degree is kept.
    EXPECT_FALSE(path.InsertPoint(1.0));
    EXPECT_TRUE(path.InsertPoint(0.5));
    EXPECT_EQ(path.GetNumSegments(), 3u);
    EXPECT_EQ(path.GetDegree(0), 3u);
    EXPECT_EQ(path.GetDegree(1), 3u);
}

TEST(GR_BezierPath2dTest, set_bezier_changes_the_degree_of_one_segment)
{
    Path path = Cubics(3);
    GR_Bezier2d line(1);
    line.SetPoint(0, P(3, 0));
    line.SetPoint(1, P(6, 0));
    path.SetBezier(1, line);
    // Replacing a cubic by a line removes two control points, so the later on-curve indexes drop
    // by 2, from 6 and 9 to 4 and 7. Setting a cubic again must shift them back.
    EXPECT_EQ(OnCurve(path), (std::vector<unsigned int>{0, 3, 4, 7}));
    EXPECT_EQ(path.GetPoint(4), P(6, 0));
    GR_Bezier2d cubic(3);
    cubic.SetPoint(0, P(3, 0));
    cubic.SetPoint(1, P(4, 5));
    cubic.SetPoint(2, P(5, 5));
    cubic.SetPoint(3, P(6, 0));
    path.SetBezier(1, cubic);
    EXPECT_TRUE(path == Build({{P(0, 0), true},
                               {P(1, 1), false},
                               {P(2, 1), false},
                               {P(3, 0), true},
                               {P(4, 5), false},
                               {P(5, 5), false},
                               {P(6, 0), true},
                               {P(7, 1), false},
                               {P(8, 1), false},
                               {P(9, 0), true}}));
}

TEST(GR_BezierPath2dTest, straighten_and_erase_rebuild_the_index_list)
{
    Path path = Build({{P(0, 0), true},
                       {P(1, 0), false},
                       {P(2, 0), false},
                       {P(3, 0), true},
                       {P(4, 4), false},
                       {P(6, 0), true}});
    path.Straighten();
    // The first cubic has its control points on its chord and becomes a line, losing two points;
    // the quadratic is bent by (4, 4) and stays.
    EXPECT_EQ(OnCurve(path), (std::vector<unsigned int>{0, 1, 3}));
    EXPECT_EQ(path.GetNumPoints(), 4u);
    // The end index is exclusive: points 1 and 2 go, and (6, 0) moves from index 3 to index 1.
    path.Erase(1, 3);
    EXPECT_EQ(path.GetNumPoints(), 2u);
    EXPECT_EQ(OnCurve(path), (std::vector<unsigned int>{0, 1}));
    EXPECT_EQ(path.GetPoint(1), P(6, 0));
}

TEST(GR_BezierPath2dTest, straightening_flattens_straight_curves_in_every_layout_and_keeps_the_rest)
{
    // A straight cubic between a line and a bent quadratic, in the explicit
    // layout and in the uniform one; polylines in both layouts stay as they are.
    Path mixed = Build({{P(0, 0), true},
                        {P(1, 1), true},
                        {P(2, 1), false},
                        {P(3, 1), false},
                        {P(4, 1), true},
                        {P(5, 3), false},
                        {P(6, 1), true}});
    Path straightCubics = Cubics(2);
    // Puts the first cubic's control points on its chord and leaves the second one bent.
    // Afterwards the degrees are 1 and 3, so a path that began uniform can no longer be described
    // by one degree.
    straightCubics.SetPoint(1, P(1, 0));
    straightCubics.SetPoint(2, P(2, 0));
    Path uniformCubics = straightCubics;
    // Stops the test if the path did not become uniform, as the case would then repeat the
    // explicit one.
    ASSERT_EQ(uniformCubics.OptimizeMemory(), 3u);
    Path polyline = Build({{P(0, 0), true}, {P(1, 2), true}, {P(3, 1), true}});
    Path uniformPolyline = polyline;
    ASSERT_EQ(uniformPolyline.OptimizeMemory(), 1u);
    // One input path with the on-curve indexes and the total point count expected after
    // straightening.
    struct Case
    {
        Path path;
        std::vector<unsigned int> onCurve;
        std::size_t points;
    };
    Case const cases[] = {
        {mixed, {0, 1, 2, 4}, 5}, {straightCubics, {0, 1, 4}, 5},  {uniformCubics, {0, 1, 4}, 5},
        {polyline, {0, 1, 2}, 3}, {uniformPolyline, {0, 1, 2}, 3},
    };
    for (Case const& c : cases) {
        Path path = c.path;
        path.Straighten();
        EXPECT_EQ(OnCurve(path), c.onCurve);
        EXPECT_EQ(path.GetNumPoints(), c.points);
        EXPECT_EQ(path.GetToPoint(), c.path.GetToPoint());
    }
}

TEST(GR_BezierPath2dTest, polygon_measures_use_control_points)
{
    Path square = Build({{P(0, 0), true}, {P(2, 0), false}, {P(2, 2), true}, {P(0, 2), true}});
    // The area takes in the edge from the last point back to the first, while the length does not:
    // three sides of 2 give 6, not 8.
    EXPECT_DOUBLE_EQ(square.GetPolygonArea(), 4.0); // counter-clockwise
    EXPECT_DOUBLE_EQ(square.GetPolygonLength(), 6.0);
    square.Reverse();
    EXPECT_DOUBLE_EQ(square.GetPolygonArea(), -4.0);
    EXPECT_EQ(Path().GetPolygonArea(), 0.0);
    EXPECT_EQ(Path().GetPolygonLength(), 0.0);
}

TEST(GR_BezierPath2dTest, closing_compares_exactly)
{
    // The last point misses the start by 1e-7, which is enough to count as open. Closing adds the
    // start as a fourth segment, and a second call finds equal ends and adds nothing.
    Path path = Build({{P(0, 0), true}, {P(1, 0), true}, {P(1, 1), true}, {P(0, 1e-7), true}});
    EXPECT_FALSE(path.IsClosed());
    path.ClosePath();
    EXPECT_TRUE(path.IsClosed());
    EXPECT_EQ(path.GetNumSegments(), 4u);
    path.ClosePath();
    EXPECT_EQ(path.GetNumSegments(), 4u);
    EXPECT_FALSE(Path().IsClosed());
}

TEST(GR_BezierPath2dTest, boxes_of_the_path_and_of_intervals)
{
    Path const path = Build({{P(0, 0), true}, {P(1, 5), false}, {P(2, 0), true}, {P(3, -1), true}});
    GR_Box2d const all = path.GetBox();
    EXPECT_EQ(all.GetMax(), P(3, 5));
    // The inner box covers on-curve points alone, so it need not contain the curve: this quadratic
    // rises to y = 2.5 while the box stops at 0.
    GR_Box2d const inner = path.GetInnerBox();
    EXPECT_EQ(inner.GetMax(), P(3, 0));
    GR_Box2d seg;
    path.GetBox(1, seg);
    EXPECT_EQ(seg.GetMin(), P(2, -1));
    // An open start keeps the point (0, 0) itself out of the box, while the closed end takes (2,
    // 0) in.
    GR_Box2d const iv = path.GetBox(Path::Interval(0, 1, GR_Constants::Open, GR_Constants::Closed));
    EXPECT_FALSE(iv.IsContaining(P(0, 0)));
    EXPECT_TRUE(iv.IsContaining(P(2, 0)));
    EXPECT_TRUE(path.GetBox(Path::Interval(1, 1)).IsEmpty());
    Path::Interval l, r;
    // The middle is 5 / 2 = 2, rounded down. Both halves are closed there, so the shared point
    // belongs to each, and the outer ends keep the kind they had.
    Path::Interval(0, 5, GR_Constants::Open, GR_Constants::Open).Halve(l, r);
    EXPECT_EQ(l.last, 2);
    EXPECT_EQ(l.to, GR_Constants::Closed);
    EXPECT_EQ(l.from, GR_Constants::Open);
    EXPECT_EQ(r.from, GR_Constants::Closed);
    EXPECT_EQ(r.to, GR_Constants::Open);
}

TEST(GR_BezierPath2dTest, evaluation_with_directions_sees_both_segments_at_a_joint)
{
    Path const path = Build({{P(0, 0), true}, {P(10, 0), true}, {P(10, 10), true}});
    GR_Segment2d::PointInfo info;
    path.EvaluateAndRound(1.0, info);
    EXPECT_EQ(info.point, P(10, 0));
    // Backward points from the joint towards the previous segment, against the direction of
    // travel, and forward points into the next one. At either end of the path the missing side is
    // a zero vector.
    EXPECT_EQ(info.backward, V(-10, 0));
    EXPECT_EQ(info.forward, V(0, 10));
    EXPECT_EQ(info.ratio, 1.0);
    path.EvaluateAndRound(0.0, info);
    EXPECT_TRUE(info.backward.IsZero());
    path.EvaluateAndRound(2.0, info);
    EXPECT_TRUE(info.forward.IsZero());
    path.EvaluateAndRound(1.25, info);
    EXPECT_EQ(info.point, P(10, 2.5));
    // The ratio is the parameter on the whole path, not the 0.25 within the second segment.
    EXPECT_EQ(info.ratio, 1.25);
    EXPECT_EQ(path.GetFromTangent(), V(10, 0));
    // Unlike backward above, the end tangent points along the direction of travel.
    EXPECT_EQ(path.GetToTangent(), V(0, 10));
}

TEST(GR_BezierPath2dTest, transforms_and_rounding_apply_to_every_point)
{
    Path path = Build({{P(0.3, 0.3), true}, {P(1.7, 2.2), true}});
    path *= GR_Matrix2x3::CreateTranslate(V(1, 1));
    ExpectPathPointNear(path.GetPoint(1), P(2.7, 3.2), 1e-6);
    // Rounds to the nearest multiple of the step: 2.7 / 0.5 = 5.4 goes to 5 and gives 2.5, and 3.2
    // / 0.5 = 6.4 goes to 6 and gives 3.0.
    path.Round(0.5);
    EXPECT_EQ(path.GetPoint(0), P(1.5, 1.5));
    EXPECT_EQ(path.GetPoint(1), P(2.5, 3.0));
}

// Rounding a path gives, bit for bit, each point rounded in double precision
// and narrowed: on the grid and off it, at halfway points, for zeros of
// either sign, tiny, huge and non-finite coordinates, in runs of any length.
TEST(GR_BezierPath2dTest, rounding_a_path_matches_rounding_each_point_bit_for_bit)
{
    float const inf = std::numeric_limits<float>::infinity();
    // Several values sit on edges: 1/2048 is halfway between grid points for a step of 1/1024,
    // 2097152 * 1024 is 2^31, just past the signed 32-bit range, and from 8388608 = 2^23 up single
    // precision has no fraction bits.
    std::vector<float> values = {0.0f,           -0.0f,
                                 1.0f,           -1.0f,
                                 0.5f,           -0.5f,
                                 1.0f / 2048,    -1.0f / 2048,
                                 3.0f / 2048,    -3.0f / 2048,
                                 1.0f / 1024,    -5.0f / 1024,
                                 0.1f,           -0.1f,
                                 12345.678f,     -12345.678f,
                                 1.0e-40f,       -1.0e-40f,
                                 1.0e-30f,       8388608.0f,
                                 8388607.5f,     -8388607.5f,
                                 2097151.999f,   2097152.0f,
                                 -2097152.0f,    2147483648.0f,
                                 -2147483648.0f, 4.0e9f,
                                 -4.0e9f,        3.0e38f,
                                 -3.0e38f,       inf,
                                 -inf,           std::numeric_limits<float>::quiet_NaN()};
    std::mt19937 random(27);
    std::uniform_int_distribution<int> grid(-20000000, 20000000);
    for (int i = 0; i < 200; ++i)
        values.push_back(static_cast<float>(grid(random)) / 1024.0f);
    // Powers of two scale exactly, 1/3 does not, and 2^-40 makes the scaled values very large.
    for (double const step : {1.0 / 1024, 1.0 / 3, 0.5, 1.0, 4.0, std::ldexp(1.0, -40)}) {
        // Every start and length, so that each value is seen in every place
        // of a run and alone.
        for (std::size_t start = 0; start < values.size(); start += 7) {
            for (std::size_t length : {1u, 2u, 3u, 5u, 8u, 13u}) {
                Path path;
                std::vector<P> expected;
                for (std::size_t k = 0; k < length; ++k) {
                    // Each point takes two neighbouring values, wrapping at the end of the list.
                    // The start moves by 7, an odd amount, so a value can serve as x in one run
                    // and as y in another.
                    float const x = values[(start + 2 * k) % values.size()];
                    float const y = values[(start + 2 * k + 1) % values.size()];
                    path.Append(P(x, y), true);
                    expected.push_back(P(x, y).Round(step));
                }
                path.Round(step);
                for (std::size_t k = 0; k < length; ++k) {
                    Path::Point const want(expected[k]);
                    Path::Point const got = path.GetPoints()[k];
                    // Comparing bits tells -0.0 from 0.0, which == would treat as equal. NaN needs
                    // its own test because it equals nothing and may have various bit patterns.
                    bool const same =
                        (std::isnan(want.x)
                             ? std::isnan(got.x)
                             : std::bit_cast<std::uint32_t>(want.x) == std::bit_cast<std::uint32_t>(got.x)) &&
                        (std::isnan(want.y)
                             ? std::isnan(got.y)
                             : std::bit_cast<std::uint32_t>(want.y) == std::bit_cast<std::uint32_t>(got.y));
                    EXPECT_TRUE(same) << "step " << step << " point " << expected[k].x << ", "
                                      << expected[k].y << " rounded to " << got.x << ", " << got.y;
                }
            }
        }
    }
}

TEST(GR_BezierPath2dTest, appending_past_the_index_range_is_refused_and_changes_nothing)
{
    Path path;
    // Fills the path to its limit, where one more point no longer fits; the last index is 65535.
    for (std::size_t i = 0; i < Path::MaxPoints; ++i)
        path.Append(P(static_cast<double>(i), 0.0), true);
    EXPECT_EQ(path.GetOnCurveIndex(65535), 65535u);
    Path const before = path;
    EXPECT_THROW(path.Append(P(1, 1), true), GR_PathLimitError);
    EXPECT_THROW(path.Append(Build({{P(0, 0), false}, {P(1, 1), true}})), GR_PathLimitError);
    EXPECT_THROW(path.AppendReverse(Build({{P(0, 0), true}, {P(1, 1), true}})), GR_PathLimitError);
    GR_Bezier2d line(1);
    // The line's start would be the shared joint, so a single new point is enough to pass the
    // limit.
    EXPECT_THROW(path.Append(line), GR_PathLimitError);
    GR_Bezier2d cubic(3);
    // Replacing a line by a cubic needs two more points, so changing a segment in place can also
    // run into the limit.
    EXPECT_THROW(path.SetBezier(0, cubic), GR_PathLimitError);
    EXPECT_THROW(path.InsertPoint(0.5), GR_PathLimitError);
    std::vector<double> ts = {0.5, 2.5};
    EXPECT_THROW(path.InsertPoints(ts), GR_PathLimitError);
    // A refused call must leave the path as it was, and the parameter list too: the limit has to
    // be checked before either is modified.
    EXPECT_TRUE(path == before);
    EXPECT_EQ(ts, (std::vector<double>{0.5, 2.5}));

    // Appending a path whose first point is the shared joint still fits.
    Path shared = Build({{P(65535, 0), true}});
    path.Append(shared);
    EXPECT_EQ(path.GetNumPoints(), Path::MaxPoints);
}

TEST(GR_BezierPath2dTest, empty_and_single_point_paths_are_harmless)
{
    Path empty;
    EXPECT_EQ(empty.GetNumPointsOnCurve(), 0u);
    EXPECT_EQ(empty.GetNumSegments(), 0u);
    // With no segment to evaluate, the default point is returned; the calls below likewise do
    // nothing or give empty results.
    EXPECT_EQ(empty.Evaluate(0.5), P());
    Path left, right;
    empty.Split(0.5, left, right);
    EXPECT_EQ(left.GetNumPoints(), 0u);
    empty.Truncate(0.0, 1.0);
    empty.TruncateAndRound(0.0, 1.0);
    EXPECT_FALSE(empty.InsertPoint(0.5));
    EXPECT_TRUE(empty.GetFromTangent().IsZero());
    Path single = Build({{P(2, 3), true}});
    EXPECT_EQ(single.Evaluate(0.0), P(2, 3));
    // First and last point are the same one, so a single point counts as closed, while an empty
    // path does not.
    EXPECT_TRUE(single.IsClosed());
}

} // namespace

TEST(GR_BezierPath2dTest, a_point_reads_back_in_single_precision_at_every_optimisation_level)
{
    // A pair of coordinates single precision cannot hold: optimisers that
    // vectorise the narrowing and the widening back have dropped both.
    GR_Point2d const p(-21.07957994307797, -97.7530117665097);
    // Storing narrows to single precision and reading widens again. Near 97 neighbouring single
    // values lie about 7.6e-6 apart, so y comes back about 1.8e-6 away from the input. The
    // inequality checks fail if the narrowing is skipped, and the equality checks fix the exact
    // result.
    GR_Point2d const held = GR_BezierPath2d::Point(p).GetPoint();
    EXPECT_NE(held.x, p.x);
    EXPECT_NE(held.y, p.y);
    EXPECT_EQ(held.x, -21.079580307006836);
    EXPECT_EQ(held.y, -97.75301361083984);
}
