// The queued strokes near a stroke, as the crossing search asks for them:
// whether the segments went into cells or into the tree, a query takes
// exactly the strokes with a segment box meeting one of the stroke's
// segment boxes widened by the margin.

#include "GR_StrokeBoxTree.h"
#include "GR_Box2d.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace vectortest;

namespace {

constexpr double kNearMargin = 1.0 / 64.0;

bool BoxesNear(GR_BezierPath2d const& a, GR_BezierPath2d const& b, double margin)
{
    for (unsigned i = 0; i < a.GetNumSegments(); ++i) {
        GR_Box2d boxA;
        a.GetBox(static_cast<int>(i), boxA);
        if (boxA.IsEmpty())
            continue;
        for (unsigned j = 0; j < b.GetNumSegments(); ++j) {
            GR_Box2d boxB;
            b.GetBox(static_cast<int>(j), boxB);
            if (boxB.IsEmpty())
                continue;
            if (boxA.GetMin().x - margin <= boxB.GetMax().x && boxB.GetMin().x <= boxA.GetMax().x + margin &&
                boxA.GetMin().y - margin <= boxB.GetMax().y && boxB.GetMin().y <= boxA.GetMax().y + margin)
                return true;
        }
    }
    return false;
}

struct NearCase
{
    char const* name;
    std::vector<GR_BezierPath2d> paths;
    bool inCells;
};

// A grid of lines cut at its crossings into pieces of `step`, as the first
// round of a merge leaves it.
void GridPieces(std::vector<GR_BezierPath2d>& paths, int lines, double step, double x0 = 0.0)
{
    for (int i = 0; i < lines; ++i)
        for (int k = 0; k + 1 < lines; ++k) {
            paths.push_back(Polyline({{x0 + step * k, step * i}, {x0 + step * (k + 1), step * i}}));
            paths.push_back(Polyline({{x0 + step * i, step * k}, {x0 + step * i, step * (k + 1)}}));
        }
}

std::vector<NearCase> NearCases()
{
    std::vector<NearCase> cases;
    {
        NearCase c{"pieces_of_a_grid", {}, true};
        GridPieces(c.paths, 20, 10.0);
        cases.push_back(std::move(c));
    }
    {
        // Pieces a margin apart, and a little more than a margin, right at
        // the cells' edges: boxes that only just meet are taken.
        NearCase c{"pieces_exactly_a_margin_apart", {}, true};
        GridPieces(c.paths, 16, 8.0);
        for (int k = 0; k < 15; ++k) {
            double const x = 8.0 * k;
            c.paths.push_back(
                Polyline({{x + kNearMargin, -kNearMargin}, {x + 8.0 - kNearMargin, -kNearMargin}}));
            c.paths.push_back(
                Polyline({{-kNearMargin - 1.0 / 1024.0, x}, {-kNearMargin - 1.0 / 1024.0, x + 8.0}}));
            c.paths.push_back(Polyline(
                {{120.0 + kNearMargin, x + 1.0}, {121.0, x + 2.0}, {120.0 + 2 * kNearMargin, x + 3.0}}));
        }
        cases.push_back(std::move(c));
    }
    {
        // Long segments side by side share every cell: the tree.
        NearCase c{"zigzag_segments_side_by_side", {}, false};
        GR_BezierPath2d a, b;
        for (int k = 0; k < 400; ++k) {
            a.Append(GR_Point2d(k * 0.08, (k % 2) * 4096.0), true);
            b.Append(GR_Point2d((k + 0.5) * 0.08, (k % 2) * 4096.0), true);
        }
        c.paths = {a, b};
        for (int k = 0; k < 300; ++k)
            c.paths.push_back(Polyline({{k * 0.1, 100.0}, {k * 0.1 + 0.05, 4000.0}}));
        cases.push_back(std::move(c));
    }
    {
        // A grid's pieces with a crowd of short strokes over one crossing.
        NearCase c{"a_crowd_over_one_crossing", {}, false};
        GridPieces(c.paths, 12, 10.0);
        for (int k = 0; k < 64; ++k)
            c.paths.push_back(Polyline({{50.0 + k / 1024.0, 49.0}, {50.0 + k / 1024.0, 51.0}}));
        cases.push_back(std::move(c));
    }
    {
        // Short random strokes of a few segments, curves among them.
        NearCase c{"short_random_strokes_and_curves", {}, true};
        std::mt19937 random(7);
        std::uniform_real_distribution<double> at(0.0, 100.0), step(-4.0, 4.0);
        for (int i = 0; i < 600; ++i) {
            GR_Point2d p(at(random), at(random));
            GR_BezierPath2d path;
            path.Append(p, true);
            for (int k = 0; k < 3; ++k) {
                p = GR_Point2d(p.x + step(random), p.y + step(random));
                path.Append(p, k != 1 || i % 3 != 0);
            }
            c.paths.push_back(path);
        }
        cases.push_back(std::move(c));
    }
    return cases;
}

class StrokeBoxTree : public testing::TestWithParam<NearCase>
{
};

TEST_P(StrokeBoxTree, takes_each_stroke_with_a_segment_box_near_one_of_the_strokes_once)
{
    NearCase const& c = GetParam();
    GR_VectorDrawingObj drawing;
    GR_Layer& layer = AddLayer(drawing);
    std::vector<std::unique_ptr<GR_VectorStroke>> owned;
    std::vector<GR_VectorStroke*> strokes;
    for (GR_BezierPath2d const& path : c.paths) {
        owned.push_back(std::make_unique<GR_VectorStroke>(Data(path), &layer));
        strokes.push_back(owned.back().get());
    }
    GR_StrokeBoxTree tree(strokes);
    EXPECT_EQ(tree.IsInCells(), c.inCells);

    std::vector<GR_VectorStroke*> found;
    std::size_t pairs = 0;
    for (GR_VectorStroke* s : strokes) {
        found.assign(1, strokes.front()); // kept, and not counted as taken
        tree.CollectNear(*s, kNearMargin, found);
        std::vector<GR_VectorStroke*> taken(found.begin() + 1, found.end());
        std::vector<GR_VectorStroke*> sorted = taken;
        std::sort(sorted.begin(), sorted.end(), GR_VectorStroke::SerialLess());
        ASSERT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end())
            << "a stroke taken twice";
        std::vector<GR_VectorStroke*> expected;
        for (GR_VectorStroke* t : strokes)
            if (BoxesNear(s->GetPath(), t->GetPath(), kNearMargin))
                expected.push_back(t);
        std::sort(expected.begin(), expected.end(), GR_VectorStroke::SerialLess());
        ASSERT_EQ(sorted, expected) << "stroke " << s->GetSerial();
        pairs += expected.size();
    }
    EXPECT_GT(pairs, 2 * strokes.size()) << "the strokes lie apart: nothing is tested";
}

INSTANTIATE_TEST_SUITE_P(Near, StrokeBoxTree, testing::ValuesIn(NearCases()),
                         [](testing::TestParamInfo<NearCase> const& info) {
                             return std::string(info.param.name);
                         });

} // namespace
