// Throughput of the crossing and inside queries of paths, each beside Qt's
// own query of the same outlines as its peer.

#include "GR_BezierPath2d.h"

#include <QPainterPath>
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

// Random points over the ring's square.
std::vector<GR_Point2d> ProbePoints(int count)
{
    std::mt19937 engine(3);
    std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
    std::vector<GR_Point2d> points(static_cast<std::size_t>(count));
    for (GR_Point2d& p : points)
        p = GR_Point2d(coordinate(engine), coordinate(engine));
    return points;
}

// Two paths of 200 segments each (argument; 20 first for the quick check).
void BM_AllCrossingsOfTwoCubicPaths(benchmark::State& state)
{
    int const segments = static_cast<int>(state.range(0));
    GR_BezierPath2d const a = RandomCubicPath(1, segments, 500.0);
    GR_BezierPath2d const b = RandomCubicPath(2, segments, 500.0);
    std::vector<GR_Segment2d::Intersection> out;
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(a.GetIntersections(b, true, out));
    }
    state.counters["crossings"] = static_cast<double>(out.size());
}
BENCHMARK(BM_AllCrossingsOfTwoCubicPaths)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

// The same outline for Qt: one cubic per segment.
QPainterPath ToQt(GR_BezierPath2d const& path)
{
    auto at = [&](unsigned int i) {
        GR_Point2d const p = path.GetPoint(i);
        return QPointF(p.x, p.y);
    };
    QPainterPath out(at(0));
    for (unsigned int i = 1; i + 2 < path.GetNumPoints(); i += 3)
        out.cubicTo(at(i), at(i + 1), at(i + 2));
    return out;
}

// The peer: Qt's path clipper finds every crossing of the same two outlines
// to intersect them as areas. Measured at 200 segments; the quick check
// takes the small size.
void BM_PeerQtIntersectsTheSameTwoPaths(benchmark::State& state)
{
    int const segments = static_cast<int>(state.range(0));
    QPainterPath const a = ToQt(RandomCubicPath(1, segments, 500.0));
    QPainterPath const b = ToQt(RandomCubicPath(2, segments, 500.0));
    int elements = 0;
    for (auto _ : state) {
        QPainterPath const both = a.intersected(b);
        elements = both.elementCount();
        benchmark::DoNotOptimize(elements);
    }
    state.counters["elements"] = elements;
}
BENCHMARK(BM_PeerQtIntersectsTheSameTwoPaths)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

// Argument: the points tested (100,000; 10,000 for the quick check).
void BM_InsideTestsAgainstA500SegmentPath(benchmark::State& state)
{
    GR_BezierPath2d const ring = Ring(500);
    std::vector<GR_Point2d> const points = ProbePoints(static_cast<int>(state.range(0)));
    int inside = 0;
    for (auto _ : state) {
        inside = 0;
        for (GR_Point2d const& p : points)
            inside += ring.IsContaining(p, GR_Constants::NonZero);
        benchmark::DoNotOptimize(inside);
    }
    state.counters["inside"] = inside;
}
BENCHMARK(BM_InsideTestsAgainstA500SegmentPath)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The peer: QPainterPath's own inside test, nonzero rule, same points.
void BM_PeerQtInsideTests(benchmark::State& state)
{
    QPainterPath ring = ToQt(Ring(500));
    ring.setFillRule(Qt::WindingFill);
    std::vector<QPointF> points;
    for (GR_Point2d const& p : ProbePoints(static_cast<int>(state.range(0))))
        points.emplace_back(p.x, p.y);
    int inside = 0;
    for (auto _ : state) {
        inside = 0;
        for (QPointF const& p : points)
            inside += ring.contains(p);
        benchmark::DoNotOptimize(inside);
    }
    state.counters["inside"] = inside;
}
BENCHMARK(BM_PeerQtInsideTests)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
