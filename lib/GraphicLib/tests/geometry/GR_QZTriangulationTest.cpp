#include "GR_QZTriangulation.h"
#include "TriangulationTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>

namespace {

TestPath TriangulationSquare(double x0, double y0, double size, bool counterClockwise)
{
    TestPath path{{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
    if (!counterClockwise)
        std::reverse(path.begin(), path.end());
    return path;
}

GR_QZTriangulation const& Triangulated(GR_QZTriangulation& t, std::vector<TestPath> const& paths)
{
    FeedPaths(t, paths);
    t.Triangulate();
    return t;
}

// Every sample point is covered once where the winding number is not zero and
// never elsewhere.
int CountCoverageErrors(GR_QZTriangulation const& t, std::vector<TestPath> const& paths, std::mt19937& engine,
                        double lo, double hi, int samples)
{
    std::uniform_real_distribution<double> coordinate(lo, hi);
    int errors = 0;
    for (int s = 0; s < samples; ++s) {
        GR_Point2d const p(coordinate(engine), coordinate(engine));
        int const expected = WindingNumber(paths, p) != 0 ? 1 : 0;
        if (CoverCount(t, p) != expected)
            ++errors;
    }
    return errors;
}

} // namespace

TEST(GR_TriangulationPointCollection, keeps_points_in_sweep_order_and_flags_equal_ones)
{
    GR_TriangulationPointCollection c;
    c.BeginPath();
    EXPECT_EQ(c.AddPoint({0, 0}), 0);
    EXPECT_EQ(c.AddPoint({0, 0}), 1) << "the second point is never a repeat of the first";
    EXPECT_EQ(c.AddPoint({5, 5}), 2);
    EXPECT_EQ(c.AddPoint({5, 5}), 0) << "a repeat of the point before is dropped";
    EXPECT_EQ(c.AddPoint({5.0001, 1}), 3) << "rounded to the 1/1024 grid";
    c.EndPath();
    c.BeginPath();
    EXPECT_EQ(c.AddPoint({5, 5}), 4);
    EXPECT_EQ(c.AddPoint({-3, 1}), 5);
    c.EndPath();

    ASSERT_EQ(c.GetSize(), 6);
    EXPECT_EQ(c[3].point.x, 5.0);
    EXPECT_TRUE(c[0].m_isCoincident && c[1].m_isCoincident);
    EXPECT_TRUE(c[2].m_isCoincident && c[4].m_isCoincident);
    EXPECT_FALSE(c[3].m_isCoincident || c[5].m_isCoincident);
    EXPECT_EQ(c[3].m_nextOnPath, 0);
    EXPECT_EQ(c[0].m_prevOnPath, 3);
    EXPECT_EQ(c[5].m_nextOnPath, 4);
    EXPECT_EQ(c[4].m_prevOnPath, 5);

    // Walking down from the highest visits every point in decreasing order.
    int count = 0;
    for (std::int32_t i = c.m_highest; i >= 0; i = c[i].m_prevInOrder, ++count) {
        if (c[i].m_prevInOrder >= 0) {
            EXPECT_TRUE(c[c[i].m_prevInOrder] <= c[i]);
        }
    }
    EXPECT_EQ(count, 6);
    EXPECT_TRUE(c[c.m_lowest].m_prevInOrder < 0);
}

TEST(GR_QZTriangulation, three_points_give_one_triangle_in_either_direction)
{
    for (bool ccw : {true, false}) {
        GR_QZTriangulation t;
        TestPath path{{0, 0}, {4, 0}, {0, 3}};
        if (!ccw)
            std::reverse(path.begin(), path.end());
        Triangulated(t, {path});
        ASSERT_EQ(t.m_triangles.size(), 1u);
        EXPECT_EQ(t.m_triangles[0].a, 0);
        EXPECT_EQ(t.m_triangles[0].b, 1);
        EXPECT_EQ(t.m_triangles[0].c, 2);
    }
}

namespace {

// Records every piece handed to it.
class PieceRecorder : public GR_QZTriangulation::TriangulationCallback
{
public:
    std::vector<GR_Point2d>& GetPolygonPoints() override { return m_points; }
    void OnPolygon() override { pieces.push_back(m_points); }
    std::vector<TestPath> pieces;

private:
    std::vector<GR_Point2d> m_points;
};

} // namespace

TEST(GR_QZTriangulation, the_observer_sees_every_triangulated_piece)
{
    PieceRecorder recorder;
    GR_QZTriangulation t(&recorder);
    Triangulated(t, {{{0, 0}, {4, 0}, {0, 3}}});
    ASSERT_EQ(recorder.pieces.size(), 1u);
    EXPECT_EQ(recorder.pieces[0], (TestPath{{0, 0}, {4, 0}, {0, 3}}));

    // Pieces are pooled across calls.
    recorder.pieces.clear();
    t.m_points.Clear();
    Triangulated(t, {TriangulationSquare(0, 0, 10, true)});
    ASSERT_EQ(recorder.pieces.size(), 1u);
    EXPECT_EQ(recorder.pieces[0].size(), 4u);
    EXPECT_EQ(t.m_triangles.size(), 2u);
}

TEST(GR_QZTriangulation, a_monotone_piece_is_triangulated_only_when_given_counter_clockwise)
{
    struct Case
    {
        TestPath piece; // counter-clockwise, x right, y up
        std::size_t triangles;
    };
    Case const cases[] = {
        {{{0, 0}, {4, 0}, {0, 3}}, 1},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2},
        {{{0, 0}, {6, -1}, {9, 4}, {5, 9}, {-2, 6}}, 3},
        // Monotone but not convex: a dent in the right chain.
        {{{0, 0}, {8, 0}, {3, 5}, {8, 10}, {0, 10}}, 3},
    };
    for (Case const& c : cases) {
        for (bool clockwise : {false, true}) {
            GR_QZTriangulation t;
            TestPath piece = c.piece;
            if (clockwise)
                std::reverse(piece.begin(), piece.end());
            FeedPaths(t, {piece});
            t.m_polygon.clear();
            for (std::int32_t i = 0; i < t.m_points.GetSize(); ++i)
                t.m_polygon.push_back(i);
            auto const byTop = [&](std::int32_t a, std::int32_t b) { return t.MonotoneComp(a, b); };
            t.m_top = *std::min_element(t.m_polygon.begin(), t.m_polygon.end(), byTop);
            t.m_bottom = *std::max_element(t.m_polygon.begin(), t.m_polygon.end(), byTop);
            t.TriangulateMonotonePolygon();
            std::size_t const expected = clockwise && piece.size() > 3 ? 0 : c.triangles;
            EXPECT_EQ(t.m_triangles.size(), expected) << piece.size() << " clockwise " << clockwise;
            if (expected != 0) {
                std::mt19937 engine(1);
                EXPECT_EQ(CountCoverageErrors(t, {c.piece}, engine, -3, 11, 300), 0);
            }
        }
    }
}

TEST(GR_QZTriangulation, a_diagonal_divides_an_open_piece_and_continues_the_piece_waiting_at_a_merge)
{
    enum class Last { Regular, MergeWithWaitingPiece, MergeWithNothingWaiting };
    for (Last last : {Last::Regular, Last::MergeWithWaitingPiece, Last::MergeWithNothingWaiting}) {
        GR_QZTriangulation t;
        FeedPaths(t, {{{0, 10}, {0, 0}, {10, 0}, {10, 10}}, {{5, 5}, {7, 2}, {3, 2}}});
        GR_QZTriangulation::MonotonePolygon* q = t.CreatePolygon();
        q->m_vertices = {1, 0, 3, 2};
        q->m_rightSide = GR_Segment2d(t.m_points[3].point, t.m_points[2].point);
        GR_QZTriangulation::MonotonePolygon* waiting = nullptr;
        if (last == Last::Regular) {
            q->Refresh(0);
        } else {
            q->SetPending(3);
            if (last == Last::MergeWithWaitingPiece) {
                waiting = t.CreatePolygon();
                waiting->m_vertices = {3, 2};
                t.m_mergeWaiting[3] = waiting;
            }
        }

        std::int32_t const v = 4;
        GR_QZTriangulation::MonotonePolygon* n = t.InsertDiagonal(q, v);
        switch (last) {
        case Last::Regular:
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->m_vertices, (std::deque<std::int32_t>{4, 0, 3, 2}));
            EXPECT_EQ(q->m_vertices, (std::deque<std::int32_t>{1, 0, 4}));
            EXPECT_EQ(n->m_rightSide, GR_Segment2d(t.m_points[3].point, t.m_points[2].point));
            EXPECT_EQ(n->m_leftSide, GR_Segment2d(t.m_points[0].point, t.m_points[v].point));
            EXPECT_EQ(q->m_rightSide, n->m_leftSide);
            break;
        case Last::MergeWithWaitingPiece:
            EXPECT_EQ(n, waiting);
            EXPECT_EQ(waiting->m_vertices.front(), v);
            EXPECT_TRUE(t.m_mergeWaiting.empty());
            EXPECT_EQ(q->m_vertices.back(), v);
            break;
        case Last::MergeWithNothingWaiting:
            // The sweep's handlers then skip every step on the second piece.
            EXPECT_EQ(n, nullptr);
            EXPECT_EQ(q->m_vertices.back(), v);
            break;
        }
    }
}

TEST(GR_QZTriangulation, convex_polygons_give_m_minus_2_triangles_in_either_direction)
{
    std::mt19937 engine(7);
    for (int m : {4, 5, 12, 40}) {
        for (bool clockwise : {false, true}) {
            GR_QZTriangulation t;
            TestPath path = StarPolygon(engine, {10, 20}, 50, 50, m, clockwise);
            Triangulated(t, {path});
            EXPECT_EQ(t.m_triangles.size(), static_cast<std::size_t>(m - 2)) << m << " " << clockwise;
            EXPECT_EQ(CountCoverageErrors(t, {path}, engine, -50, 80, 500), 0);
        }
    }
}

TEST(GR_QZTriangulation, a_hole_in_the_opposite_direction_stays_empty_and_the_same_direction_is_filled)
{
    struct Case
    {
        bool holeCounterClockwise;
        double area;
    };
    for (Case c : {Case{false, 84.0}, Case{true, 100.0}}) {
        GR_QZTriangulation t;
        std::vector<TestPath> const paths{TriangulationSquare(0, 0, 10, true),
                                          TriangulationSquare(3, 3, 4, c.holeCounterClockwise)};
        Triangulated(t, paths);
        EXPECT_DOUBLE_EQ(TriangleArea(t), c.area);
        EXPECT_EQ(CoverCount(t, {5.3, 4.1}), c.holeCounterClockwise ? 1 : 0);
        EXPECT_EQ(CoverCount(t, {1.2, 0.7}), 1);
    }
}

TEST(GR_QZTriangulation, a_figure_eight_gets_a_point_on_each_crossing_edge_and_both_lobes_filled)
{
    GR_QZTriangulation t;
    std::vector<TestPath> const paths{{{0, 0}, {4, 4}, {4, 0}, {0, 4}}};
    Triangulated(t, paths);
    EXPECT_EQ(t.GetAddedPointCount(), 2);
    ASSERT_EQ(t.m_points.GetSize(), 6);
    EXPECT_EQ(t.m_points[4].point, GR_Point2d(2, 2));
    EXPECT_EQ(t.m_points[5].point, GR_Point2d(2, 2));
    EXPECT_TRUE(t.m_points[4].m_isCoincident && t.m_points[5].m_isCoincident);
    EXPECT_DOUBLE_EQ(TriangleArea(t), 8.0);
    EXPECT_EQ(CoverCount(t, {1, 2}), 1);
    EXPECT_EQ(CoverCount(t, {3, 2}), 1);
    EXPECT_EQ(CoverCount(t, {2, 1}), 0);
}

TEST(GR_QZTriangulation, two_squares_touching_at_a_corner_are_both_filled)
{
    GR_QZTriangulation t;
    std::vector<TestPath> const paths{TriangulationSquare(0, 0, 2, true), TriangulationSquare(2, 2, 2, true)};
    Triangulated(t, paths);
    EXPECT_DOUBLE_EQ(TriangleArea(t), 8.0);
    std::mt19937 engine(3);
    EXPECT_EQ(CountCoverageErrors(t, paths, engine, -1, 5, 400), 0);
}

TEST(GR_QZTriangulation, a_vertex_between_two_coincident_neighbours_below_is_cut_out)
{
    GR_QZTriangulation t;
    // The spike up to (2, 5) and back has no area.
    std::vector<TestPath> const paths{{{0, 0}, {4, 0}, {4, 3}, {2, 3}, {2, 5}, {2, 3}, {0, 3}}};
    Triangulated(t, paths);
    EXPECT_DOUBLE_EQ(TriangleArea(t), 12.0);
}

TEST(GR_QZTriangulation, simple_polygons_with_holes_are_covered_exactly_once)
{
    std::mt19937 engine(11);
    for (int round = 0; round < 60; ++round) {
        std::vector<TestPath> paths{StarPolygon(engine, {0, 0}, 60, 100, 30, round % 2 == 1)};
        // Holes well inside the outer ring, each the other way round.
        for (GR_Point2d centre : {GR_Point2d(-25, -25), GR_Point2d(25, 20), GR_Point2d(-20, 25)})
            paths.push_back(StarPolygon(engine, centre, 5, 15, 12, round % 2 == 0));
        GR_QZTriangulation t;
        Triangulated(t, paths);
        ASSERT_EQ(CountCoverageErrors(t, paths, engine, -100, 100, 300), 0) << "round " << round;
    }
}

TEST(GR_QZTriangulation, self_crossing_polygons_are_filled_by_the_non_zero_rule)
{
    std::mt19937 engine(5);
    std::uniform_int_distribution<int> coordinate(0, 40);
    int failures = 0;
    for (int round = 0; round < 200; ++round) {
        TestPath path;
        for (int i = 0; i < 7; ++i)
            path.emplace_back(coordinate(engine), coordinate(engine));
        GR_QZTriangulation t;
        Triangulated(t, {path});
        if (CountCoverageErrors(t, {path}, engine, 0, 40, 200) != 0)
            ++failures;
    }
    EXPECT_EQ(failures, 0);
}

TEST(GR_QZTriangulation, random_and_degenerate_polygons_never_crash)
{
    std::mt19937 engine(2026);
    for (int round = 0; round < 10000; ++round) {
        std::uniform_int_distribution<int> pathCount(1, 3);
        std::uniform_int_distribution<int> pointCount(1, 12);
        // Small grids force repeats, touching vertices, colinear and crossing edges.
        double const extent = round % 3 == 0 ? 3.0 : (round % 3 == 1 ? 0.004 : 100.0);
        std::uniform_int_distribution<int> coordinate(0, 6);
        std::uniform_real_distribution<double> real(-extent, extent);
        std::vector<TestPath> paths(static_cast<std::size_t>(pathCount(engine)));
        for (TestPath& path : paths) {
            int const n = pointCount(engine);
            for (int i = 0; i < n; ++i) {
                if (round % 3 == 0)
                    path.emplace_back(coordinate(engine), coordinate(engine));
                else
                    path.emplace_back(real(engine), real(engine));
            }
        }
        GR_QZTriangulation t;
        Triangulated(t, paths);
        for (GR_QZTriangulation::Triangle const& tri : t.m_triangles) {
            ASSERT_TRUE(tri.a >= 0 && tri.a < t.m_points.GetSize());
            ASSERT_TRUE(tri.b >= 0 && tri.b < t.m_points.GetSize());
            ASSERT_TRUE(tri.c >= 0 && tri.c < t.m_points.GetSize());
        }
    }
}

TEST(GR_QZTriangulation, resolution_that_never_settles_stops_after_21_passes_with_a_warning)
{
    // Rounding the crossings of this tangle to the grid keeps creating new ones.
    std::vector<TestPath> const paths{
        {{1, 1}, {5, 2}}, {{4, 3}, {3, 1}, {6, 3}, {4, 0}, {0, 3}, {3, 1}, {1, 0}, {2, 5}, {4, 4}}};
    GR_QZTriangulation t;
    testing::internal::CaptureStdout();
    Triangulated(t, paths);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Warning.... infinite loop detected in triangulation.");
    EXPECT_GT(t.GetAddedPointCount(), 0);
    EXPECT_TRUE(t.m_activeSegments.empty() && t.m_intersections.empty());
}
