// Costs of the motion path: rebuilding its sampled form and sampling it at
// every frame.

#include "CCatmullCurve.h"
#include "CFunctionBox.h"
#include "CSpline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {
constexpr int kKeys = 500;
constexpr int kFrames = 10000;

// 500 keys locked in time, 20 frames apart, on a winding course; every
// fourth key is free, so the rebuild re-times runs of keys too.
std::unique_ptr<CCatmullCurve> MakePath(CFunctionBox* velocity)
{
    auto path = std::make_unique<CCatmullCurve>(C3DPoint(), velocity);
    for (int i = 0; i < kKeys; ++i) {
        const C3DPoint p(float(i * 3), float(std::sin(i * 0.2) * 50.0), float(std::cos(i * 0.1) * 20.0));
        short n = -1;
        path->AddPoint(false, p, i * 20.0, n, i % 4 != 1 || i + 1 == kKeys, false, 0.0);
    }
    return path;
}

// The peg's velocity: 0 at the first frame to 100 at the last, eased.
CFunctionBox MakeVelocity()
{
    return CFunctionBox(std::make_unique<CSpline>(0.f, 0, 0.0, short((kKeys - 1) * 20), 100.0, false));
}
} // namespace

// Whole frames read the frame table; half frames interpolate between entries.
static void Sample500KeyPathAt10000Frames(benchmark::State& state)
{
    const double offset = state.range(0) / 2.0;
    CFunctionBox velocity = MakeVelocity();
    const auto path = MakePath(&velocity);
    path->DiscretizeCurve(false);
    for (auto _ : state) {
        float sum = 0.f;
        for (int frame = 0; frame < kFrames; ++frame)
            sum += path->ValueAt(frame + offset).GetX();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(Sample500KeyPathAt10000Frames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void Rebuild500KeyPath(benchmark::State& state)
{
    CFunctionBox velocity = MakeVelocity();
    const auto path = MakePath(&velocity);
    for (auto _ : state) {
        path->DiscretizeCurve(true);
        benchmark::DoNotOptimize(path->GetDiscretizedCurve().GetFramePointCount());
    }
}
BENCHMARK(Rebuild500KeyPath)->Unit(benchmark::kMillisecond);
