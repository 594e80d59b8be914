// Time of one paint bucket click on a drawing of 2,000 strokes: a thousand
// squares, each of two strokes with a gap in its left side, painted one
// after the other with a gap distance of 1.5. The first argument is the gap
// width in eighths of a unit: none, small, just under the distance, and too
// wide (the click then fails after walking round the square); the second the
// squares, a thousand, and for the small gap also 240 to 16,000 (480 to
// 32,000 strokes): a click that closes a gap should cost what the zone
// costs, whatever the drawing holds (the components settled a click are
// counted).

#include "../tests/PaintBucketTestUtil.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_Paint.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kColumns = 40;
constexpr double kCell = 20.0;
constexpr double kSquare = 12.0;
constexpr double kGapDistance = 1.5;

void PaintEachRegion(benchmark::State& state)
{
    double const gap = static_cast<double>(state.range(0)) / 8.0;
    int const rows = static_cast<int>(state.range(1)) / kColumns;
    GR_VectorDrawingObj drawing;
    GR_DrawingAccess access;
    access.SetCurrentDrawing(&drawing);
    GR_Layer& layer = vectortest::AddLayer(drawing);
    std::vector<GR_BezierPath2d> paths;
    std::vector<GR_Point2d> centres;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            double const x = column * kCell, y = row * kCell;
            for (GR_BezierPath2d const& path : painttest::SquareWithGap(x, y, kSquare, gap))
                paths.push_back(path);
            centres.emplace_back(x + kSquare / 2.0, y + kSquare / 2.0 - 1.0);
        }
    }
    painttest::Draw(access, layer, paths);

    std::size_t next = 0;
    std::int64_t filled = 0;
    for (auto _ : state) {
        GR_Paint paint(access, false, kGapDistance, 100.0);
        GR_Contour* contour = paint.Paint(centres[next], &layer);
        filled += contour ? 1 : 0;
        next = (next + 1) % centres.size();
        benchmark::DoNotOptimize(contour);
    }
    state.counters["strokes"] = static_cast<double>(paths.size());
    // The components a click's batches settle: those of its zone, not the layer's.
    state.counters["settled"] = benchmark::Counter(static_cast<double>(access.GetSettleWork().components),
                                                   benchmark::Counter::kAvgIterations);
    state.counters["filled"] =
        benchmark::Counter(static_cast<double>(filled), benchmark::Counter::kAvgIterations);
    access.SetCurrentDrawing(nullptr);
}

} // namespace

BENCHMARK(PaintEachRegion)
    ->Args({0, 1000})
    ->Args({4, 1000})
    ->Args({11, 1000})
    ->Args({24, 1000})
    ->Args({4, 240})
    ->Args({4, 4000})
    ->Args({4, 16000})
    ->ArgNames({"gap", "squares"})
    ->Unit(benchmark::kMicrosecond);
