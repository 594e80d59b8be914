/*
 * Feeds point and segment graphs to GR_ConstrainedTriangulation::Triangulate and checks the
 * triangles, points and neighbour links it returns. The shaped cases compare triangle counts and
 * total area with values worked out by hand, which together expose missing, surplus or overlapping
 * triangles. Refused input must leave the output empty, and a long random run checks that indexes
 * stay in range on crowded or degenerate graphs. Each input names points by index, so points have
 * to be in place in the order the segments expect.
 */
#include "GR_ConstrainedTriangulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using Input = GR_ConstrainedTriangulation::Input;
using Output = GR_ConstrainedTriangulation::Output;

// Adds a closed ring after whatever the input already holds. The base index is read before the
// points go in: a second ring of four starts at 4 and gets the segments 4-5, 5-6, 6-7 and 7-4, the
// modulo closing the last one. An empty ring adds nothing.
void AddRing(Input& input, std::vector<GR_Point2d> const& ring)
{
    auto const base = static_cast<std::int32_t>(input.points.size());
    auto const n = static_cast<std::int32_t>(ring.size());
    for (std::int32_t i = 0; i < n; ++i) {
        input.points.push_back(ring[static_cast<std::size_t>(i)]);
        input.segments.emplace_back(base + i, base + (i + 1) % n);
    }
}

// Sums absolute triangle areas, so the winding does not matter and overlapping triangles count
// twice instead of cancelling out.
double Area(Output const& out)
{
    double area = 0.0;
    for (auto const& t : out.triangles) {
        GR_Point2d const& a = out.points[static_cast<std::size_t>(t[0])];
        GR_Point2d const& b = out.points[static_cast<std::size_t>(t[1])];
        GR_Point2d const& c = out.points[static_cast<std::size_t>(t[2])];
        area += std::fabs((b - a).Cross(c - a)) * 0.5;
    }
    return area;
}

// The neighbour across the edge opposite vertex i holds both ends of that edge
// and names this triangle back.
void ExpectConsistentNeighbours(Output const& out)
{
    // A fatal failure here leaves only this helper, not the calling test. It is needed because the
    // loop indexes both lists with the same t.
    ASSERT_EQ(out.neighbours.size(), out.triangles.size());
    for (std::size_t t = 0; t < out.triangles.size(); ++t) {
        for (std::size_t i = 0; i < 3; ++i) {
            std::int32_t const n = out.neighbours[t][i];
            // A negative entry marks an edge with no triangle beyond it.
            if (n < 0)
                continue;
            auto const& other = out.triangles[static_cast<std::size_t>(n)];
            auto holds = [&](std::int32_t v) { return other[0] == v || other[1] == v || other[2] == v; };
            EXPECT_TRUE(holds(out.triangles[t][(i + 1) % 3]) && holds(out.triangles[t][(i + 2) % 3]));
            auto const& back = out.neighbours[static_cast<std::size_t>(n)];
            EXPECT_TRUE(back[0] == static_cast<std::int32_t>(t) || back[1] == static_cast<std::int32_t>(t) ||
                        back[2] == static_cast<std::int32_t>(t));
        }
    }
}

} // namespace

TEST(GR_ConstrainedTriangulation, a_square_with_a_hole_keeps_only_the_ring)
{
    Input input;
    AddRing(input, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    AddRing(input, {{3, 3}, {7, 3}, {7, 7}, {3, 7}});
    // The seed point lies inside the inner ring and marks that region for removal; the ring alone
    // would only constrain the edges.
    input.holes.push_back({5, 5});
    Output out;
    ASSERT_TRUE(GR_ConstrainedTriangulation::Triangulate(input, out));
    EXPECT_EQ(out.points.size(), 8u);
    EXPECT_EQ(out.triangles.size(), 8u);
    // 100 for the outer square less 16 for the hole.
    EXPECT_DOUBLE_EQ(Area(out), 84.0);
    ExpectConsistentNeighbours(out);
    int boundaryEdges = 0;
    for (auto const& n : out.neighbours)
        boundaryEdges += (n[0] < 0) + (n[1] < 0) + (n[2] < 0);
    // Four edges on the outer square and four around the hole have no neighbour.
    EXPECT_EQ(boundaryEdges, 8);
}

TEST(GR_ConstrainedTriangulation, nothing_outside_a_concave_boundary_is_kept)
{
    Input input;
    AddRing(input, {{0, 0}, {10, 0}, {10, 10}, {5, 2}, {0, 10}});
    Output out;
    ASSERT_TRUE(GR_ConstrainedTriangulation::Triangulate(input, out));
    EXPECT_EQ(out.triangles.size(), 3u);
    // The notch cuts a triangle of base 10 and height 8 out of the square, so 100 - 40 = 60. No
    // hole point is given, so the notch must be dropped as outside the boundary.
    EXPECT_DOUBLE_EQ(Area(out), 60.0);
    ExpectConsistentNeighbours(out);
}

TEST(GR_ConstrainedTriangulation, crossing_segments_add_their_crossing_after_the_input_points)
{
    Input input;
    AddRing(input, {{0, 0}, {4, 4}, {4, 0}, {0, 4}});
    Output out;
    ASSERT_TRUE(GR_ConstrainedTriangulation::Triangulate(input, out));
    ASSERT_EQ(out.points.size(), 5u);
    EXPECT_EQ(out.points[4], GR_Point2d(2, 2));
    // The ring is a bow tie whose diagonals cross at (2, 2). It encloses a left and a right
    // triangle of area 4 each; the top and bottom gaps stay outside.
    EXPECT_DOUBLE_EQ(Area(out), 8.0);
    for (auto const& t : out.triangles) {
        for (std::int32_t v : t)
            EXPECT_TRUE(v >= 0 && v < 5);
    }
}

TEST(GR_ConstrainedTriangulation, bad_input_is_refused_with_an_empty_output)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    Input few;
    AddRing(few, {{0, 0}, {1, 0}});
    Input notFinite;
    AddRing(notFinite, {{0, 0}, {1, 0}, {nan, 1}});
    Input outOfRange;
    AddRing(outOfRange, {{0, 0}, {1, 0}, {0, 1}});
    // Three points allow the indexes 0 to 2, so 3 is the first one out of range.
    outOfRange.segments.emplace_back(0, 3);
    for (Input const* input : {&few, &notFinite, &outOfRange}) {
        Output out;
        // Puts in a stale triangle, so the test fails if a refusal merely leaves the output
        // untouched.
        out.triangles.push_back({0, 0, 0});
        EXPECT_FALSE(GR_ConstrainedTriangulation::Triangulate(*input, out));
        EXPECT_TRUE(out.points.empty() && out.triangles.empty() && out.neighbours.empty());
    }
}

TEST(GR_ConstrainedTriangulation, repeated_points_take_the_index_of_their_first)
{
    Input input;
    input.points = {{0, 0}, {4, 0}, {4, 4}, {0, 0}};
    // Point 3 repeats point 0, so the last segment closes the triangle only if both count as one
    // vertex.
    input.segments = {{0, 1}, {1, 2}, {2, 3}};
    Output out;
    ASSERT_TRUE(GR_ConstrainedTriangulation::Triangulate(input, out));
    ASSERT_EQ(out.triangles.size(), 1u);
    for (std::int32_t v : out.triangles[0])
        EXPECT_NE(v, 3);
}

TEST(GR_ConstrainedTriangulation, random_and_degenerate_graphs_give_valid_indexes)
{
    std::mt19937 engine(99);
    for (int round = 0; round < 2000; ++round) {
        // Odd rounds draw from a 5 by 5 grid, which makes repeated points, collinear runs and
        // overlapping segments common; even rounds spread out to 1000.
        std::uniform_int_distribution<int> coordinate(0, round % 2 ? 4 : 1000);
        std::uniform_int_distribution<int> count(3, 15);
        Input input;
        int const n = count(engine);
        for (int i = 0; i < n; ++i)
            input.points.emplace_back(coordinate(engine), coordinate(engine));
        std::uniform_int_distribution<int> index(0, n - 1);
        // Both ends may be the same point, so segments of no length occur too.
        for (int i = 0; i < n; ++i)
            input.segments.emplace_back(index(engine), index(engine));
        input.holes.emplace_back(coordinate(engine), coordinate(engine));
        Output out;
        ASSERT_TRUE(GR_ConstrainedTriangulation::Triangulate(input, out));
        auto const size = static_cast<std::int32_t>(out.points.size());
        for (std::size_t t = 0; t < out.triangles.size(); ++t) {
            for (std::size_t i = 0; i < 3; ++i) {
                ASSERT_TRUE(out.triangles[t][i] >= 0 && out.triangles[t][i] < size);
                // Only the upper bound is checked, since a negative neighbour is a valid answer.
                ASSERT_LT(out.neighbours[t][i], static_cast<std::int32_t>(out.triangles.size()));
            }
        }
    }
}
