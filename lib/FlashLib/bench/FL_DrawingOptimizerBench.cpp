// The drawing optimizer: the traversal order of 1,000, 5,000 and 20,000
// disconnected strokes (each step searches the whole layer), and the two
// per-path filters over a million segments (paths of 10,000 segments).

#include "CM_PaletteList.h"
#include "FL_DrawingOptimizer.h"
#include "GR_Layer.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "VectorModelTestUtil.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// With the path length fixed, a larger benchmark argument gives more paths, not longer ones.
constexpr int kSegmentsPerPath = 10000;

void BM_TraversalOfDisconnectedStrokes(benchmark::State& state)
{
    int const count = static_cast<int>(state.range(0));
    GR_VectorDrawingObj drawing;
    GR_Layer& layer = vectortest::AddLayer(drawing);
    unsigned seed = 12345;
    // The fixed seed gives every run the same drawing. The result lies between 0 and 3999, so
    // divided by 1000 it moves a stroke by less than 4 units.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) % 4000);
    };
    // Short strokes on a grid of cells, one per cell, never touching.
    for (int i = 0; i < count; ++i) {
        // Cells are 25 units apart, 200 to a row: stroke 201 falls in column 1 of row 1, near
        // (-2475, -2475). A stroke 10 wide and 5 high, moved by less than 4, stays inside its
        // cell, which keeps the strokes apart.
        double const x = (i % 200) * 25.0 - 2500.0 + next() / 1000.0;
        double const y = (i / 200) * 25.0 - 2500.0 + next() / 1000.0;
        vectortest::AddStroke(layer, vectortest::Polyline({{x, y}, {x + 10.0, y + 5.0}}));
    }
    CM_PaletteList palettes(true);
    FL_DrawingOptimizer optimizer(palettes, AS_DopeSheetId(1));
    std::vector<GR_StrokeAccess> order;
    for (auto _ : state) {
        optimizer.FindOptimalTraversalOrder(&layer, order);
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Builds chains of quadratic curves. A point appended with true lies on the curve and one with
// false is a control point, so each segment adds one of each and starts at the end of the one
// before.
std::vector<GR_BezierPath2d> QuadraticPaths(int segments)
{
    std::vector<GR_BezierPath2d> paths;
    for (int done = 0; done < segments; done += kSegmentsPerPath) {
        GR_BezierPath2d path;
        // The last path takes what remains: 25,000 segments would give paths of 10,000, 10,000 and
        // 5,000.
        int const n = std::min(kSegmentsPerPath, segments - done);
        path.Append(GR_Point2d(0, 0), true);
        for (int i = 0; i < n; ++i) {
            // Both ends lie on y = 0, so bend is the control point's distance from the chord and
            // the curve rises half as far. Segment 1 has its control at (3, 1.5) and rises 0.75;
            // segment 2 has its control at (4.1, 0.01), close to its start at x = 4.
            double const x = i * 2.0;
            // Alternating: nearly straight, bent, short, uneven.
            double const bend = (i % 4 == 1) ? 1.5 : (i % 4 == 3 ? 0.2 : 0.01);
            path.Append(GR_Point2d(x + (i % 4 == 2 ? 0.1 : 1.0), bend), false);
            path.Append(GR_Point2d(x + 2.0, 0), true);
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<GR_BezierPath2d> Polylines(int segments)
{
    std::vector<GR_BezierPath2d> paths;
    for (int done = 0; done < segments; done += kSegmentsPerPath) {
        GR_BezierPath2d path;
        int const n = std::min(kSegmentsPerPath, segments - done);
        // A path of n segments needs n + 1 points, hence the <=. Every seventh point jumps to y =
        // 2, and the six between stay within 0.002 of a line, so the filter meets both removable
        // points and real corners.
        for (int i = 0; i <= n; ++i)
            path.Append(GR_Point2d(i * 3.0, (i % 7 == 0) ? 2.0 : 0.001 * (i % 3)), true);
        paths.push_back(std::move(path));
    }
    return paths;
}

void BM_FilterLinearBeziers(benchmark::State& state)
{
    std::vector<GR_BezierPath2d> const paths = QuadraticPaths(static_cast<int>(state.range(0)));
    CM_PaletteList palettes(true);
    FL_DrawingOptimizer optimizer(palettes, AS_DopeSheetId(1));
    optimizer.SetFrameSize(5000, 5000);
    GR_BezierPath2d out;
    for (auto _ : state)
        for (GR_BezierPath2d const& path : paths) {
            optimizer.FilterLinearBeziers(path, out, true);
            benchmark::DoNotOptimize(out.GetNumPoints());
        }
    // Counts segments over all the paths, so the rates for one path and for a hundred can be
    // compared.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FilterColinearities(benchmark::State& state)
{
    std::vector<GR_BezierPath2d> const paths = Polylines(static_cast<int>(state.range(0)));
    CM_PaletteList palettes(true);
    FL_DrawingOptimizer optimizer(palettes, AS_DopeSheetId(1));
    optimizer.SetFrameSize(5000, 5000);
    GR_BezierPath2d out;
    for (auto _ : state)
        for (GR_BezierPath2d const& path : paths) {
            optimizer.FilterColinearities(path, out);
            benchmark::DoNotOptimize(out.GetNumPoints());
        }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_TraversalOfDisconnectedStrokes)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterLinearBeziers)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterColinearities)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
