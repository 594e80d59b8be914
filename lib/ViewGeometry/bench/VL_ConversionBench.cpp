// A million device-to-model conversions after one matrix change, through the
// drawing context's cached matrices, beside QTransform mapping the same points
// with the same affine transform. A drawing view, turned and zoomed, sets the
// context's matrices as an editor's paint would.

#include "CGraphicOps.h"
#include "VL_DrawingView.h"

#include <QPointF>
#include <QTransform>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kPoints = 1'000'000;

// A 1000 x 1000 grid of pixels spread over a 1920 x 1080 window.
std::vector<GR_Point2d> DevicePoints()
{
    std::vector<GR_Point2d> points;
    points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i)
        points.emplace_back(1.92 * (i % 1000) + 0.5, 1.08 * (i / 1000) + 0.5);
    return points;
}

struct DrawingViewContext
{
    DrawingViewContext()
    {
        view.SetAspectRatio(1920.0 / 1080.0);
        view.SetTargetAspectRatio(1920.0 / 1080.0);
        view.SetRotation(15.0);
        view.ZoomIn();
        ops.SetWindowCoord(0, 0, 1920, 1080);
        view.SetupGraphicOps(ops, 0);
        model.TranslateMatrix(120.0f, -40.0f, 0.0f);
        model.Scale(1.5f, 1.5f, 1.0f);
    }

    VL_DrawingView view;
    CGraphicOps ops{nullptr};
    // Where a level's drawing sits in the world.
    VS_Matrix model;
};

// The context's device-to-model transform as a QTransform (row vectors both).
QTransform AsQTransform(VS_Matrix const& m)
{
    return QTransform(m[0], m[1], m[3], m[4], m[5], m[7], m[12], m[13], m[15]);
}

void BM_DeviceToModelAfterOneMatrixChange(benchmark::State& state)
{
    DrawingViewContext context;
    std::vector<GR_Point2d> const points = DevicePoints();
    for (auto _ : state) {
        // Every derived matrix goes stale; the first conversion rebuilds them.
        context.ops.SetModelMatrix(context.model);
        double sum = 0.0;
        for (GR_Point2d const& p : points) {
            GR_Point2d out;
            context.ops.DeviceToModel(p, out);
            sum += out.x + out.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_DeviceToModelAfterOneMatrixChange)->Unit(benchmark::kMillisecond);

void BM_QTransformMapsTheSamePoints(benchmark::State& state)
{
    DrawingViewContext context;
    context.ops.SetModelMatrix(context.model);
    QTransform const transform = AsQTransform(context.ops.GetDeviceToModelMatrix());
    std::vector<GR_Point2d> const points = DevicePoints();
    // Both sides must compute the same thing for the comparison to mean
    // anything.
    GR_Point2d viaContext;
    context.ops.DeviceToModel(points.back(), viaContext);
    QPointF const viaQt = transform.map(QPointF(points.back().x, points.back().y));
    if (std::abs(viaQt.x() - viaContext.x) > 1e-2 || std::abs(viaQt.y() - viaContext.y) > 1e-2)
        state.SkipWithError("QTransform and the drawing context disagree");
    for (auto _ : state) {
        double sum = 0.0;
        for (GR_Point2d const& p : points) {
            QPointF const out = transform.map(QPointF(p.x, p.y));
            sum += out.x() + out.y();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_QTransformMapsTheSamePoints)->Unit(benchmark::kMillisecond);

} // namespace
