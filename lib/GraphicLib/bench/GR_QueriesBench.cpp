// Throughput of the crossing and inside queries of paths.

#include "GR_BezierPath2d.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

GR_BezierPath2d RandomCubicPath(unsigned int seed, int segments, double extent)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> coordinate(-extent, extent);
    GR_BezierPath2d path;
    path.Append(GR_Point2d(coordinate(engine), coordinate(engine)), true);
    for (int k = 0; k < segments * 3; ++k)
        path.Append(GR_Point2d(coordinate(engine), coordinate(engine)), k % 3 == 2);
    return path;
}

// A closed wavy ring of cubic segments around the origin.
GR_BezierPath2d Ring(int segments)
{
    GR_BezierPath2d path;
    auto at = [](double angle) {
        double const r = 400.0 + 60.0 * std::sin(7.0 * angle);
        return GR_Point2d(r * std::cos(angle), r * std::sin(angle));
    };
    double const step = 2.0 * 3.14159265358979 / segments;
    for (int k = 0; k < segments; ++k) {
        double const a = k * step;
        if (k == 0)
            path.Append(at(a), true);
        path.Append(at(a + step / 3.0), false);
        path.Append(at(a + 2.0 * step / 3.0), false);
        path.Append(k + 1 == segments ? at(0.0) : at(a + step), true);
    }
    return path;
}

void BM_AllCrossingsOfTwo200SegmentCubicPaths(benchmark::State& state)
{
    GR_BezierPath2d const a = RandomCubicPath(1, 200, 500.0);
    GR_BezierPath2d const b = RandomCubicPath(2, 200, 500.0);
    std::vector<GR_Segment2d::Intersection> out;
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(a.GetIntersections(b, true, out));
    }
    state.counters["crossings"] = static_cast<double>(out.size());
}
BENCHMARK(BM_AllCrossingsOfTwo200SegmentCubicPaths)->Unit(benchmark::kMillisecond);

void BM_HundredThousandInsideTestsAgainstA500SegmentPath(benchmark::State& state)
{
    GR_BezierPath2d const ring = Ring(500);
    std::mt19937 engine(3);
    std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
    std::vector<GR_Point2d> points(100000);
    for (GR_Point2d& p : points)
        p = GR_Point2d(coordinate(engine), coordinate(engine));
    int inside = 0;
    for (auto _ : state) {
        inside = 0;
        for (GR_Point2d const& p : points)
            inside += ring.IsContaining(p, GR_Constants::NonZero);
        benchmark::DoNotOptimize(inside);
    }
    state.counters["inside"] = inside;
}
BENCHMARK(BM_HundredThousandInsideTestsAgainstA500SegmentPath)->Unit(benchmark::kMillisecond);

} // namespace
