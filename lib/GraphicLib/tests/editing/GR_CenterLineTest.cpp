/*
 * Tests how a filled region becomes input for a triangulation and how triangles then become centre
 * lines. The fixture tests draw strokes in a layer, colour a face and read the points, segments
 * and hole points that GR_CMUTriangulateIOWrapper builds from that face. The other tests need no
 * drawing: they write points, vertices or graph links straight into a wrapper or an extractor,
 * call a single step and read the members it changed. Steps name points by their index, so the
 * point list has to be filled before a triangle is processed. Where two cases share one extractor,
 * its state is reset between them.
 */
#include "GR_CMUTriangulateIOWrapper.h"
#include "GR_CenterLineExtractor.h"
#include "GR_Color.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace vectortest;

namespace {

class CenterLine : public testing::Test
{
protected:
    // The inner contour whose face holds p.
    GR_Contour* FaceAt(GR_Point2d const& p) const { return m_layer.FindContainingContour(p); }

    // A failed ASSERT_NE leaves only this function, not the test that called it, so a test goes on
    // even when no face lies at p.
    void Fill(GR_Point2d const& p, int colour)
    {
        GR_Contour* face = FaceAt(p);
        ASSERT_NE(face, nullptr);
        face->SetContourColor(GR_Color::CreateWith(CM_ColorId_t(colour)));
    }

    // Has to stand before m_layer, whose initialiser uses it: members are initialised in the order
    // they are declared.
    GR_VectorDrawingObj m_drawing;
    GR_Layer& m_layer = AddLayer(m_drawing);
};

// True only if both points are vertices and the edge between them is stored in both directions.
// Points are looked up by position, so a caller has to pass the coordinates as they are stored,
// rounded to the grid where they need it.
bool HasEdge(GR_CenterLineExtractor const& x, GR_Point2d const& a, GR_Point2d const& b)
{
    auto const ia = x.m_vertexIndex.find(a);
    auto const ib = x.m_vertexIndex.find(b);
    return ia != x.m_vertexIndex.end() && ib != x.m_vertexIndex.end() &&
           x.m_edges.count({ia->second, ib->second}) && x.m_edges.count({ib->second, ia->second});
}

} // namespace

TEST_F(CenterLine, regions_without_fill_and_the_outline_give_an_empty_input)
{
    AddStroke(m_layer, Square(0, 0, 10));
    GR_Contour* face = FaceAt({5, 5});
    ASSERT_NE(face, nullptr);
    // The outline is given a colour, so its empty result comes from its being an outline and not
    // from a lack of fill. The face itself stays without one.
    GR_Contour* outline = face->GetComponent()->GetOutlineContour();
    outline->SetContourColor(GR_Color::CreateWith(CM_ColorId_t(3)));
    // A null contour belongs to the cases too: the wrapper has to take it and give no points.
    for (GR_Contour const* contour : std::vector<GR_Contour const*>{nullptr, face, outline})
        EXPECT_TRUE(GR_CMUTriangulateIOWrapper(contour).io.points.empty());
}

TEST_F(CenterLine, a_filled_square_becomes_one_closed_ring_without_a_repeated_first_point)
{
    AddStroke(m_layer, Square(0, 0, 10));
    Fill({5, 5}, 7);
    GR_CMUTriangulateIOWrapper const input(FaceAt({5, 5}));
    ASSERT_EQ(input.io.points.size(), 4u);
    ASSERT_EQ(input.io.segments.size(), 4u);
    // The ring closes by index: segments run 0-1, 1-2, 2-3 and 3-0, so no fifth point equal to the
    // first is needed.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(input.io.segments[i].first, static_cast<std::int32_t>(i));
        EXPECT_EQ(input.io.segments[i].second, static_cast<std::int32_t>((i + 1) % 4));
    }
    EXPECT_TRUE(input.io.holes.empty());
}

TEST_F(CenterLine, an_unfilled_region_nested_inside_gives_one_hole_point_inside_it)
{
    AddStroke(m_layer, Square(0, 0, 10));
    // The inner square drawn in two strokes: both border the same unfilled face.
    AddStroke(m_layer, Polyline({{3, 3}, {7, 3}, {7, 7}}));
    AddStroke(m_layer, Polyline({{7, 7}, {3, 7}, {3, 3}}));
    // (1, 1) lies between the two squares, so the ring around the inner square gets the colour and
    // the inner face keeps none.
    Fill({1, 1}, 7);
    GR_CMUTriangulateIOWrapper const input(FaceAt({1, 1}));
    // Four corners of each square, and in closed rings there are as many segments as points.
    EXPECT_EQ(input.io.points.size(), 8u);
    EXPECT_EQ(input.io.segments.size(), 8u);
    ASSERT_EQ(input.io.holes.size(), 1u);
    // The bounds are strict: a point on the border of the hole would not count as inside it.
    GR_Point2d const hole = input.io.holes[0];
    EXPECT_TRUE(hole.x > 3 && hole.x < 7 && hole.y > 3 && hole.y < 7);
}

TEST_F(CenterLine, a_triangular_hole_gets_its_own_centroid_as_inside_point)
{
    AddStroke(m_layer, Square(0, 0, 10));
    AddStroke(m_layer, Polyline({{3, 3}, {7, 3}, {5, 7}, {3, 3}}));
    Fill({1, 1}, 7);
    GR_CMUTriangulateIOWrapper const input(FaceAt({1, 1}));
    ASSERT_EQ(input.io.holes.size(), 1u);
    // The mean of the corners: x = (3 + 7 + 5) / 3 = 5 and y = (3 + 3 + 7) / 3 = 13 / 3.
    EXPECT_NEAR(input.io.holes[0].x, 5.0, 1e-9);
    EXPECT_NEAR(input.io.holes[0].y, 13.0 / 3.0, 1e-9);
}

TEST_F(CenterLine, a_boundary_visiting_a_point_twice_keeps_one_index_for_it)
{
    // The face's boundary runs out along the dangling stroke and back.
    AddStroke(m_layer, Square(0, 0, 10));
    AddStroke(m_layer, Polyline({{0, 0}, {3, 3}}));
    Fill({8, 2}, 7);
    GR_CMUTriangulateIOWrapper const input(FaceAt({8, 2}));
    // The four corners and the free end (3, 3). The corner (0, 0), where the dangling stroke
    // starts, is passed twice but counted once.
    ASSERT_EQ(input.io.points.size(), 5u);
    std::set<GR_Point2d, GR_Point2d::PointLessXY> const distinct(input.io.points.begin(),
                                                                 input.io.points.end());
    EXPECT_EQ(distinct.size(), 5u);
    // After points are merged, a segment must neither join a point to itself nor keep an index
    // past the end of the shorter list.
    for (auto const& [from, to] : input.io.segments) {
        EXPECT_NE(from, to);
        EXPECT_TRUE(from >= 0 && from < 5 && to >= 0 && to < 5);
    }
}

TEST(GR_CMUTriangulateIOWrapper, merging_a_repeated_point_drops_the_segment_it_collapses)
{
    GR_CMUTriangulateIOWrapper w;
    w.points = {{0, 0}, {4, 0}, {4, 4}, {0, 0}, {9, 9}};
    w.segments = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {3, 4}};
    // Point 3 repeats point 0 and is merged into it. Segment 2-3 becomes 2-0, segment 3-0 would
    // become 0-0 and is dropped, and 3-4 becomes 0-3, because the point after the removed one
    // moves down by one index.
    EXPECT_EQ(w.AdjustVertexIndices(3, 0), 4);
    std::vector<std::pair<std::int32_t, std::int32_t>> const expected{{0, 1}, {1, 2}, {2, 0}, {0, 3}};
    EXPECT_EQ(w.segments, expected);
}

TEST(GR_CMUTriangulateIOWrapper, a_point_on_an_edge_is_inside_only_a_clockwise_triangle)
{
    // With y pointing up, a, b, c turn counter-clockwise and a, c, b clockwise. onEdge lies on the
    // side ab, so swapping b and c changes only the direction of turning, and with it the answer
    // for a point on the border.
    GR_Point2d const a(0, 0), b(4, 0), c(0, 4), onEdge(2, 0);
    EXPECT_TRUE(GR_CMUTriangulateIOWrapper::_PointInsideTriangle({1, 1}, a, b, c));
    EXPECT_TRUE(GR_CMUTriangulateIOWrapper::_PointInsideTriangle({1, 1}, a, c, b));
    EXPECT_FALSE(GR_CMUTriangulateIOWrapper::_PointInsideTriangle(onEdge, a, b, c));
    EXPECT_TRUE(GR_CMUTriangulateIOWrapper::_PointInsideTriangle(onEdge, a, c, b));
    EXPECT_FALSE(GR_CMUTriangulateIOWrapper::_PointInsideTriangle({5, 5}, a, c, b));
}

TEST(GR_CenterLineExtractor, a_short_tip_runs_to_its_point_and_a_long_one_stops_at_its_centroid)
{
    GR_CenterLineExtractor x;
    // The tip (5, 10) is as high above its base as the base is wide. The line starts at the middle
    // of the base, (5, 0), and the vertex there takes the length of the base, 10, as its width.
    x.m_points = {{5, 10}, {0, 0}, {10, 0}};
    x.Process1NeighbourTriangle(0, 1, 2);
    EXPECT_TRUE(HasEdge(x, {5, 0}, {5, 10}));
    ASSERT_EQ(x.m_endVertices.size(), 1u);
    EXPECT_EQ(x.m_vertices[static_cast<std::size_t>(x.m_endVertices[0])].position, GR_Point2d(5, 10));
    EXPECT_DOUBLE_EQ(x.m_vertices[0].width, 10.0);

    // Without the reset the end vertex of the first case would still be listed, and the check for
    // an empty list below would fail.
    x.InitMaps();
    x.m_points = {{0.5, 100}, {0, 0}, {1, 0}};
    x.Process1NeighbourTriangle(0, 1, 2);
    EXPECT_TRUE(x.m_endVertices.empty());
    // A tip 100 high on a base of 1. The line ends at about (0.5, 33.33), and the position is
    // rounded before the lookup because vertices are stored on the grid.
    GR_Point2d centroid = GR_Point2d::Interpolate({0.5, 100}, 1.0 / 3, {0, 0}, 1.0 / 3, {1, 0});
    EXPECT_TRUE(HasEdge(x, centroid.Round(GR_GridStep), {0.5, 0}));
}

TEST(GR_CenterLineExtractor, an_isolated_junction_meets_at_its_centroid_or_between_its_longer_sides)
{
    GR_CenterLineExtractor x;
    // The height of an equilateral triangle of side 4, about 3.46, so no side is the shortest and
    // the centroid lies at a third of it.
    double const h = std::sqrt(3.0) * 2.0;
    x.m_points = {{0, 0}, {4, 0}, {2, h}};
    x.Process3NeighbourTriangle(0, 1, 2, true);
    ASSERT_EQ(x.m_junctions.size(), 1u);
    GR_Point2d centroid(2, h / 3);
    EXPECT_EQ(x.m_vertices[static_cast<std::size_t>(*x.m_junctions.begin())].position,
              centroid.Round(GR_GridStep));
    // Three lines, one from the junction to each side, each stored in both directions.
    EXPECT_EQ(x.m_edges.size(), 6u);

    // ab = 1 is the shortest side: the junction lies between the midpoints of bc and ca.
    x.InitMaps();
    // bc and ca are about 10.01 long, with midpoints (0.75, 5) and (0.25, 5). Halfway between them
    // is (0.5, 5), while the centroid would lie at y = 3.33.
    x.m_points = {{0, 0}, {1, 0}, {0.5, 10}};
    x.Process3NeighbourTriangle(0, 1, 2, true);
    GR_Point2d const expected(0.5, 5);
    EXPECT_EQ(x.m_vertices[static_cast<std::size_t>(*x.m_junctions.begin())].position, expected);
}

TEST(GR_CenterLineExtractor, two_junction_triangles_sharing_an_edge_meet_at_its_midpoint)
{
    GR_CenterLineExtractor x;
    // The triangles lie above and below the side from (0, 0) to (4, 0). Each call names its own
    // far corner first and then the shared side, in opposite directions, and both must arrive at
    // the same vertex (2, 0).
    x.m_points = {{0, 0}, {4, 0}, {2, 4}, {2, -4}};
    x.Process3NeighbourTriangle(2, 0, 1, false);
    x.Process3NeighbourTriangle(3, 1, 0, false);
    ASSERT_EQ(x.m_junctions.size(), 1u);
    EXPECT_EQ(x.m_vertices[static_cast<std::size_t>(*x.m_junctions.begin())].position, GR_Point2d(2, 0));
}

TEST(GR_CenterLineExtractor, hair_removal_shortens_free_ends_and_drops_short_branches)
{
    struct Case
    {
        char const* name;
        double width;   // of every vertex
        int chainEdges; // unit edges from the end vertex (0, 0) along x
        bool branching; // two more edges leave the far end of the chain
        int removed;    // undirected edges removed
    };
    // In the first case only one unit edge of fifteen fits the mean width of 1. In the second the
    // chain of length 2 just reaches twice that width. In the third the width of 100 would allow
    // the whole chain, so the limit of ten edges is what leaves five.
    Case const cases[] = {
        {"a free end loses the edges within one mean width", 1.0, 15, false, 1},
        {"a branch within twice the mean width goes whole", 1.0, 2, true, 2},
        {"a walk stops after ten edges", 100.0, 15, false, 10},
    };
    for (Case const& c : cases) {
        GR_CenterLineExtractor x;
        auto join = [&x, &c](GR_Point2d from, GR_Point2d to) { x.AddCenterLineStroke(from, to, c.width); };
        for (int i = 0; i < c.chainEdges; ++i)
            join({static_cast<double>(i), 0}, {i + 1.0, 0});
        if (c.branching) {
            // The two arms are about 28 long, far beyond twice the mean width, so only the chain
            // is short enough to go.
            GR_Point2d const fork(c.chainEdges, 0);
            join(fork, {fork.x + 20, 20});
            join(fork, {fork.x + 20, -20});
        }
        x.m_endVertices.push_back(x.m_vertexIndex.at({0, 0}));
        std::size_t const before = x.m_edges.size();
        x.HairRemoval();
        // Each undirected edge counts twice in m_edges, once for each direction.
        EXPECT_EQ(before - x.m_edges.size(), static_cast<std::size_t>(2 * c.removed)) << c.name;
        EXPECT_DOUBLE_EQ(x.m_meanWidth, c.width) << c.name;
    }
}

TEST(GR_CenterLineExtractor, a_chain_breaks_where_its_inner_vertices_change_colour)
{
    using Breaks = std::vector<std::pair<std::int32_t, CM_ColorId_t>>;
    GR_CenterLineExtractor x;
    // The size is read before the vertex is added, so each vertex gets its own index as x
    // coordinate.
    for (int colour : {9, 9, 1, 1, 2, 3, 3})
        x.m_vertices.emplace_back(GR_Point2d(x.m_vertices.size(), 0), 1.0).color = CM_ColorId_t(colour);
    x.m_junctions.insert(0);
    Breaks breaks;
    // From a junction the colour is taken further in; the last two vertices never break.
    x.SplitPathAtColorBreaks({0, 1, 2, 3, 4, 5, 6}, breaks);
    // Each entry is a position in the path and the colour that goes with it. Vertex 0 is a
    // junction, so the path starts with the 1 of vertex 2 and not with 9. The colour 2 at position
    // 4 makes a break, the 3 of the last two vertices does not, and the closing entry holds the
    // path's length, 7, with the last colour.
    EXPECT_EQ(breaks, (Breaks{{0, CM_ColorId_t(1)}, {4, CM_ColorId_t(2)}, {7, CM_ColorId_t(2)}}));
    x.SplitPathAtColorBreaks({0, 4}, breaks);
    // With two vertices the colour comes from the end that is no junction, here vertex 4 and below
    // vertex 5. The earlier entries are gone, so each call starts its list anew.
    EXPECT_EQ(breaks, (Breaks{{0, CM_ColorId_t(2)}, {2, CM_ColorId_t(2)}}));
    x.SplitPathAtColorBreaks({5, 0}, breaks);
    EXPECT_EQ(breaks, (Breaks{{0, CM_ColorId_t(3)}, {2, CM_ColorId_t(3)}}));
}

TEST(GR_CenterLineExtractor, a_junction_outline_is_kept_only_where_branches_still_meet)
{
    for (int branches : {1, 2}) {
        GR_CenterLineExtractor x;
        GR_Point2d junction(0, 0);
        for (int i = 0; i < branches; ++i) {
            GR_Point2d to(1, i);
            x.AddCenterLineStroke(junction, to, 1.0);
        }
        GR_BezierPath2d outline;
        outline.Append({0, 0}, true);
        outline.Append({1, 1}, true);
        // Pending outlines are found by the junction's position. The call takes the entry out in
        // both cases, and whether it is kept depends on the branches: one is too few, two are
        // enough.
        x.m_pendingOutlines[junction] = outline;
        x.Tag3NeighbourTriangleIfNecessary(x.m_vertexIndex.at(junction));
        EXPECT_TRUE(x.m_pendingOutlines.empty());
        EXPECT_EQ(x.m_keptOutlines.size(), branches >= 2 ? 1u : 0u);
    }
}

TEST(GR_CenterLineExtractor, the_next_edge_stops_at_dead_ends_and_branches)
{
    GR_CenterLineExtractor x;
    x.m_points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {2, 1}};
    // Each stroke brings in one new point, in index order, so the numbers in the edges below agree
    // with the list above. Vertex 2 is the fork, leading to 3 and 4.
    for (auto [a, b] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 3}, std::pair{2, 4}})
        x.AddCenterLineStroke(x.m_points[static_cast<std::size_t>(a)],
                              x.m_points[static_cast<std::size_t>(b)], 1.0);
    GR_CenterLineExtractor::Edge next;
    EXPECT_TRUE(x.GetNextEdge({0, 1}, next));
    EXPECT_EQ(next, (GR_CenterLineExtractor::Edge{1, 2}));
    // At a fork and at a dead end alike, next comes back as the edge passed in. The result tells
    // them apart: false for a fork, true for a dead end, so a caller walking on has to compare the
    // edges as well.
    EXPECT_FALSE(x.GetNextEdge({1, 2}, next)) << "two ways on from vertex 2";
    EXPECT_EQ(next, (GR_CenterLineExtractor::Edge{1, 2}));
    EXPECT_TRUE(x.GetNextEdge({2, 3}, next));
    EXPECT_EQ(next, (GR_CenterLineExtractor::Edge{2, 3})) << "a dead end";
}

TEST(GR_CenterLineExtractor, a_cycle_of_ordering_constraints_is_broken_at_its_least_constrained_node)
{
    GR_CenterLineExtractor x;
    // The test needs only three distinct addresses to serve as nodes, and it reads nothing through
    // them. Array elements lie at rising addresses, so a comes before b and b before c.
    int storage[3];
    auto* a = reinterpret_cast<GR_VectorStroke*>(&storage[0]);
    auto* b = reinterpret_cast<GR_VectorStroke*>(&storage[1]);
    auto* c = reinterpret_cast<GR_VectorStroke*>(&storage[2]);
    x.ConnectNodes(a, b);
    x.ConnectNodes(b, a);
    x.ConnectNodes(c, a);
    // a and b wait for each other and a also waits for c. Only c has no predecessor, so it is
    // found without breaking the cycle.
    GR_VectorStroke* first = x.FindSinkingNode();
    EXPECT_EQ(first, c);
    x.m_graph.clear();
    x.ConnectNodes(a, b);
    x.ConnectNodes(b, a);
    GR_VectorStroke* broken = x.FindSinkingNode();
    // Now each node has one predecessor and none is free. The link from b to a is cut, and it has
    // to vanish at both ends: from a's predecessors and from b's successors.
    EXPECT_EQ(broken, a);
    EXPECT_TRUE(x.m_graph[a].predecessors.empty());
    EXPECT_FALSE(x.m_graph[b].successors.count(a));
    EXPECT_EQ(GR_CenterLineExtractor().FindSinkingNode(), nullptr);
}
