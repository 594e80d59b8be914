// Pressure lookups along a stroke: 100,000 positions in growing order
// through the hint, over a stroke of 2,000 samples.

#include "CPressureMap.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// The fixed seed gives each run the same stroke.
void BM_100000PressureLookupsInOrder(benchmark::State& state)
{
    std::mt19937 engine(5);
    std::uniform_real_distribution<float> pressure(0.1f, 1.0f);
    std::uniform_real_distribution<float> step(0.5f, 6.0f);
    CPressureMap map;
    float position = 0.0f;
    for (int i = 0; i < 2'000; ++i) {
        map.Append(pressure(engine), position);
        position += step(engine);
    }
    map.Smooth(2, 3);
    // The step is added after each Append, so this length lies one step beyond the last sample and
    // the final lookups can fall past it.
    float const length = position;
    constexpr int kLookups = 100'000;
    for (auto _ : state) {
        // Starting again at -1 keeps a pass from beginning with the place where the previous one
        // ended.
        int hint = -1;
        float sum = 0.0f;
        for (int i = 0; i < kLookups; ++i)
            sum += map.GetPressureAt(length * static_cast<float>(i) / kLookups, hint);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_100000PressureLookupsInOrder)->Unit(benchmark::kMicrosecond);

} // namespace
