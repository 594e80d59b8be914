// Flattening and evaluation throughput of the geometry core.

#include "GR_Bezier2d.h"
#include "GR_BezierPath2d.h"
#include "GR_BezierPathDiscretizer.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <vector>

namespace {

std::vector<GR_BezierPath2d> RandomCubicPaths(int count, int segments)
{
    std::mt19937 engine(42);
    std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
    std::vector<GR_BezierPath2d> paths(count);
    for (GR_BezierPath2d& path : paths) {
        path.Append(GR_Point2d(coordinate(engine), coordinate(engine)), true);
        for (int k = 0; k < segments * 3; ++k)
            path.Append(GR_Point2d(coordinate(engine), coordinate(engine)), k % 3 == 2);
        path.OptimizeMemory();
    }
    return paths;
}

// Paths of 50 cubic segments (arguments: scale in tenths, path count), at the
// scales of the hit tests (0.1, 0.2) and of a 1:1 view; 10,000 paths for real
// runs, a hundred first for the quick check.
void BM_FlattenRandomCubicPaths(benchmark::State& state)
{
    static std::map<int, std::vector<GR_BezierPath2d>> pathsByCount;
    int const count = static_cast<int>(state.range(1));
    auto found = pathsByCount.find(count);
    if (found == pathsByCount.end())
        found = pathsByCount.emplace(count, RandomCubicPaths(count, 50)).first;
    std::vector<GR_BezierPath2d> const& paths = found->second;
    double const scale = static_cast<double>(state.range(0)) / 10.0;
    GR_BezierPathDiscretizer discretizer(scale);
    std::vector<GR_Point2d> out;
    std::size_t points = 0;
    for (auto _ : state) {
        points = 0;
        for (GR_BezierPath2d const& path : paths) {
            out.clear();
            points += discretizer.Discretize(path, out);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["points"] = static_cast<double>(points);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
}
BENCHMARK(BM_FlattenRandomCubicPaths)
    ->Args({1, 100})
    ->Args({1, 10000})
    ->Args({2, 10000})
    ->Args({10, 10000})
    ->Unit(benchmark::kMillisecond);

// Evaluations evenly over the curve (argument: their count); a million for
// real runs, a thousand first for the quick check.
void BM_EvaluateCubic(benchmark::State& state)
{
    GR_Bezier2d curve(3);
    curve.SetPoint(0, GR_Point2d(0, 0));
    curve.SetPoint(1, GR_Point2d(10, 40));
    curve.SetPoint(2, GR_Point2d(60, -20));
    curve.SetPoint(3, GR_Point2d(100, 10));
    int const count = static_cast<int>(state.range(0));
    double const step = 1.0 / count;
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < count; ++i)
            sum += curve.Evaluate(i * step).x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EvaluateCubic)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same along a path of 50 segments.
void BM_EvaluatePath(benchmark::State& state)
{
    static std::vector<GR_BezierPath2d> const paths = RandomCubicPaths(1, 50);
    GR_BezierPath2d const& path = paths.front();
    int const count = static_cast<int>(state.range(0));
    double const step = 50.0 / count;
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < count; ++i)
            sum += path.Evaluate(i * step).y;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EvaluatePath)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
