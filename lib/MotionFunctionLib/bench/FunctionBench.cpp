// Costs of evaluating, building and sampling keyframed functions.

#include "C3DInterpolation.h"
#include "CSpline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {
// 200 keys, 5 frames apart, with eased handles.
std::unique_ptr<CSpline> MakeSpline(int keys)
{
    auto f = std::make_unique<CSpline>();
    for (int i = 0; i < keys; ++i)
        f->AddPoint(false, false, i * 5.0, std::sin(i * 0.3) * 100.0, true);
    return f;
}
} // namespace

// A spline of 200 keys evaluated at that many frames evenly over it (a
// million for real runs, a thousand first for the quick check).
static void EvaluateBezier200KeysAtFrames(benchmark::State& state)
{
    const auto f = MakeSpline(200);
    const double span = 199 * 5.0;
    const int frames = static_cast<int>(state.range(0));
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < frames; ++i)
            sum += f->ValueAt(span * i / frames);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(EvaluateBezier200KeysAtFrames)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

static void InsertThousandKeys(benchmark::State& state)
{
    for (auto _ : state) {
        CSpline f(0.f, 0, 0.0, 10000, 100.0, false);
        // Keys land between existing ones, so each insertion splits a segment.
        for (int i = 1; i <= 1000; ++i)
            f.AddPoint(false, false, (i * 7919) % 9999 + 0.5, f.ValueAt((i * 7919) % 9999 + 0.5), true);
        benchmark::DoNotOptimize(f.GetPointList().size());
    }
}
BENCHMARK(InsertThousandKeys)->Unit(benchmark::kMillisecond);

static void SamplePath500KeysAt10000Frames(benchmark::State& state)
{
    C3DInterpolation path;
    for (int i = 0; i < 500; ++i) {
        short n = -1;
        path.AddPoint(false, C3DPoint(float(i), float(i % 7), float(-i)), i * 20.0, n, true, false, 0.0);
    }
    for (auto _ : state) {
        float sum = 0.f;
        for (int frame = 0; frame < 10000; ++frame)
            sum += path.ValueAt(frame).GetX();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(SamplePath500KeysAt10000Frames)->Unit(benchmark::kMillisecond);
