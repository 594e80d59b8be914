/*
 * Checks that a GR_SharedPathMap holds one entry for each distinct path geometry and that entries
 * keep their address while others come and go. Paths are built in two layouts, one with a uniform
 * degree and one with listed on-curve points, because equality and hash must not depend on the
 * layout. The first test goes through pairs of paths in a table, comparing them directly and then
 * through add and find. The second runs a long random sequence and compares the map with a
 * std::map of expected entry addresses.
 */
#include "GR_SharedPathMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

using Point = GR_BezierPath2d::Point;

// Gives every segment the same degree, so four points are three lines at degree 1 or one cubic at
// degree 3.
GR_BezierPath2d Uniform(std::vector<Point> points, unsigned int degree)
{
    GR_BezierPath2d path;
    path.AssignUniform(std::move(points), degree);
    return path;
}

// Lists the indices of the points on the curve; those between two listed indices are control
// points. For four points, {0, 3} is one cubic and {0, 1, 2, 3} is three lines.
GR_BezierPath2d Indexed(std::vector<Point> points, std::vector<std::uint16_t> onCurve)
{
    GR_BezierPath2d path;
    path.Assign(std::move(points), std::move(onCurve));
    return path;
}

std::vector<Point> Points(std::initializer_list<std::pair<float, float>> xy)
{
    std::vector<Point> points;
    for (auto const& [x, y] : xy) {
        Point p;
        p.x = x;
        p.y = y;
        points.push_back(p);
    }
    return points;
}

// Equal geometry is one entry whatever its layout; anything else is not.
TEST(GR_SharedPathMap, paths_are_the_same_exactly_when_their_geometry_is)
{
    auto const four = Points({{0, 0}, {1, 2}, {3, 2}, {4, 0}});
    struct Case
    {
        char const* what;
        GR_BezierPath2d a;
        GR_BezierPath2d b;
        bool same;
    };
    // The row on degree order uses the same points and the same number of segments: {0, 1, 3} is a
    // line and then a quadratic, {0, 2, 3} a quadratic and then a line.
    Case const cases[] = {
        {"uniform lines and the same lines listed", Uniform(four, 1), Indexed(four, {0, 1, 2, 3}), true},
        {"a uniform cubic and the same cubic listed", Uniform(four, 3), Indexed(four, {0, 3}), true},
        {"a zero's sign", Uniform(Points({{0.0f, 1}, {2, 3}}), 1), Uniform(Points({{-0.0f, 1}, {2, 3}}), 1),
         true},
        {"lines against a cubic on the same points", Uniform(four, 1), Uniform(four, 3), false},
        {"degrees in another order", Indexed(four, {0, 1, 3}), Indexed(four, {0, 2, 3}), false},
        {"one point moved", Uniform(four, 1), Uniform(Points({{0, 0}, {1, 2}, {3, 2.5f}, {4, 0}}), 1), false},
        {"a point more", Uniform(four, 1), Uniform(Points({{0, 0}, {1, 2}, {3, 2}, {4, 0}, {5, 0}}), 1),
         false},
        {"the same points run the other way", Uniform(four, 1),
         Uniform(Points({{4, 0}, {3, 2}, {1, 2}, {0, 0}}), 1), false},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(GR_PathKey::Same(c.a, c.b), c.same) << c.what;
        EXPECT_EQ(GR_PathKey::Same(c.b, c.a), c.same) << c.what;
        // Equal paths must hash alike or a lookup would miss them. Different paths may collide, so
        // nothing is asked of their hashes.
        if (c.same)
            EXPECT_EQ(GR_PathKey(c.a).hash, GR_PathKey(c.b).hash) << c.what;

        GR_SharedPathMap map;
        // Add empties the path it is given, so it gets a copy and c.a stays usable for the
        // comparison.
        GR_BezierPath2d first = c.a;
        GR_SharedPath const& entry = map.Add(first, GR_PathKey(c.a));
        EXPECT_EQ(entry.path, c.a) << c.what;
        EXPECT_EQ(first.GetNumPoints(), 0u) << "the entry takes the path's contents";
        // The lookup uses the other path of the pair, so a hit shows that its layout does not
        // matter.
        auto const found = map.find(GR_PathProbe(c.b));
        EXPECT_EQ(found != map.end(), c.same) << c.what;
        if (c.same)
            EXPECT_EQ(&*found, &entry) << c.what;
    }
}

// Random adds and erases over a small pool of paths, so that entries meet in
// the index and leave holes, checked against an ordered reference after
// every step: entries never move, and iteration lists each one once.
TEST(GR_SharedPathMap, adds_and_erases_keep_every_entry_findable_and_in_place)
{
    std::vector<GR_BezierPath2d> pool;
    for (int i = 0; i < 300; ++i) {
        // Each i gives a different (x, y) start, for example 20 gives (3, 1), so all 300 paths
        // differ and an index in the pool stands for exactly one entry. The degree alternates
        // between lines and quadratics.
        float const x = static_cast<float>(i % 17), y = static_cast<float>(i / 17);
        pool.push_back(Uniform(Points({{x, y}, {x + 1, y + 0.5f}, {x + 2, y}}), 1 + i % 2));
    }
    // The fixed seed makes a failing step number repeatable.
    std::mt19937 random(27);
    GR_SharedPathMap map;
    // Holds the address each entry had when it was added. Comparing later lookups with it shows
    // that growth and erasing have not moved the entry.
    std::map<int, GR_SharedPath const*> reference;
    for (int step = 0; step < 4000; ++step) {
        int const i = static_cast<int>(random() % pool.size());
        auto const at = reference.find(i);
        // Mostly adds at first, mostly erases later, then adds again.
        bool const add = random() % 100 < (step < 1500 ? 80u : step < 3000 ? 30u : 70u);
        GR_BezierPath2d const& path = pool[static_cast<std::size_t>(i)];
        if (at == reference.end() && add) {
            // New entries come from both ways of adding.
            GR_BezierPath2d copy = path;
            reference[i] =
                step % 2 == 0 ? &map.Add(copy, GR_PathKey(path)) : &map.FindOrAdd(GR_PathProbe(copy), copy);
            EXPECT_EQ(reference[i]->path, path) << "step " << step;
        } else if (at != reference.end() && add) {
            // A path held already is found, and keeps its contents.
            GR_BezierPath2d copy = path;
            EXPECT_EQ(&map.FindOrAdd(GR_PathProbe(copy), copy), at->second) << "step " << step;
            EXPECT_EQ(copy, path) << "step " << step;
        } else if (at != reference.end() && !add) {
            // The entry is erased through its own address, so the reference has to drop that
            // pointer in the same step.
            map.erase(*at->second);
            reference.erase(at);
        }
        // The comparison over the whole pool runs at every 50th step and at the last one, 3999;
        // the checks above run whenever their branch is taken.
        if (step % 50 != 0 && step != 3999)
            continue;
        ASSERT_EQ(map.size(), reference.size()) << "step " << step;
        for (std::size_t k = 0; k < pool.size(); ++k) {
            auto const found = map.find(GR_PathProbe(pool[k]));
            auto const expected = reference.find(static_cast<int>(k));
            if (expected == reference.end()) {
                ASSERT_TRUE(found == map.end()) << "step " << step << " path " << k;
            } else {
                ASSERT_TRUE(found != map.end()) << "step " << step << " path " << k;
                ASSERT_EQ(&*found, expected->second) << "step " << step << " path " << k;
            }
        }
        // A failed insert means that iteration gave an entry twice, and the size comparison after
        // the loop shows whether one was left out.
        std::set<GR_SharedPath const*> listed;
        for (GR_SharedPath const& entry : map)
            EXPECT_TRUE(listed.insert(&entry).second) << "step " << step;
        EXPECT_EQ(listed.size(), reference.size()) << "step " << step;
    }
    // After clearing, iteration must be empty and a lookup must miss, even for a path that may
    // have been held a moment before.
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_TRUE(map.begin() == map.end());
    EXPECT_TRUE(map.find(GR_PathProbe(pool.front())) == map.end());
}

} // namespace
