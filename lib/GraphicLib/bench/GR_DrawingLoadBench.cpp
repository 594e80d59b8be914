// Loading drawings whose self-merge or first topology build could cost more
// than their size: two zigzags over each other, a grid of lines, many
// strokes on one shared path. Each should cost in proportion to its size.

#include "../tests/record/LoadScalingDrawings.h"

#include "GR_Layer.h"
#include "GR_LayerNode.h"

#include <benchmark/benchmark.h>

namespace {

using namespace loadscaling;

// Asking a layer for its contour count is what makes it build its contours, so this call brings
// the topology build into the measured time. Nodes without a layer are skipped.
std::size_t CountContours(GR_VectorDrawingObj const& drawing)
{
    std::size_t contours = 0;
    for (GR_LayerNode* node = drawing.GetBottomLayerNode(); node; node = node->GetNextLayerNode())
        if (node->GetLayer())
            contours += node->GetLayer()->GetNumContours();
    return contours;
}

void LoadAndCount(benchmark::State& state, Bytes const& body)
{
    // Declared outside the loop so that the count of the last pass is still there for the counter.
    std::size_t contours = 0;
    for (auto _ : state) {
        // A new drawing for each pass means no topology is carried over; its construction and
        // destruction are timed too.
        GR_VectorDrawingObj drawing;
        Load(drawing, body);
        contours = CountContours(drawing);
        benchmark::DoNotOptimize(contours);
    }
    state.counters["bytes"] = static_cast<double>(body.size());
    state.counters["contours"] = static_cast<double>(contours);
}

void BM_LoadZigzags(benchmark::State& state)
{
    LoadAndCount(state,
                 Body({Zigzags(static_cast<int>(state.range(0)))}, GR_VectorDrawingObj::SelfMergeKeepColors));
}
BENCHMARK(BM_LoadZigzags)->Arg(480)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_LoadGrid(benchmark::State& state)
{
    LoadAndCount(state,
                 Body({Grid(static_cast<int>(state.range(0)))}, GR_VectorDrawingObj::SelfMergeKeepColors));
}
BENCHMARK(BM_LoadGrid)->Arg(40)->Arg(150)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

void BM_LoadSharedPath(benchmark::State& state)
{
    // Only the first number grows with the argument; 2000 stays fixed, so the times show the
    // effect of that one quantity.
    LoadAndCount(
        state, Body({SharedPath(static_cast<int>(state.range(0)), 2000)}, GR_VectorDrawingObj::NoSelfMerge));
}
BENCHMARK(BM_LoadSharedPath)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

void BM_LoadSharedLoop(benchmark::State& state)
{
    // Same numbers as BM_LoadSharedPath, so the two differ only in the last argument of
    // SharedPath.
    LoadAndCount(state, Body({SharedPath(static_cast<int>(state.range(0)), 2000, true)},
                             GR_VectorDrawingObj::NoSelfMerge));
}
BENCHMARK(BM_LoadSharedLoop)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

void BM_LoadSharedLayers(benchmark::State& state)
{
    // The argument is split over four layers: 400 gives four of 100, the same total as
    // BM_LoadSharedLoop with 400.
    std::vector<LayerBody> layers;
    for (int i = 0; i < 4; ++i)
        layers.push_back(SharedPath(static_cast<int>(state.range(0)) / 4, 2000, true));
    LoadAndCount(state, Body(layers, GR_VectorDrawingObj::NoSelfMerge));
}
BENCHMARK(BM_LoadSharedLayers)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

} // namespace
