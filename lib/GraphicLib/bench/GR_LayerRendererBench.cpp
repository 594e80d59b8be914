// The layer renderer: recording layers of 1,000 and 10,000 strokes (100 for
// the quick check; 20 cubic segments each, half thick lines, half hairlines)
// beside 500 filled squares, replaying a cached recording, and a zoom sweep
// over 10 scales in a drawing view and in a scene view, counting the
// recordings it makes ("rebuilds").

#include "CGraphicOps.h"
#include "CountingCanvas.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LayerRenderer.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_NodePosition.h"
#include "VS_Canvas.h"
#include "VS_CanvasObj.h"
#include "VS_CanvasObjManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

// Wavy lines side by side on the left half, squares in a grid on the right.
struct RendererScene
{
    explicit RendererScene(int strokes)
    {
        layer = new GR_Layer(&drawing, GR_Layer::Default);
        UT_NodePosition position(0);
        position.Append(0);
        drawing.InsertNodeAt(position, *new GR_LayerNode(layer));
        GR_LineStyle const thick(GR_LineStyle::ThickLine, CM_ColorId_t(1), 1.5f);
        GR_LineStyle const hairline(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(2), 0.0f);
        double const spacing = 3800.0 / strokes;
        for (int i = 0; i < strokes; ++i) {
            double const y = -1900.0 + i * spacing;
            double const wave = spacing / 4.0;
            GR_StrokeData data;
            data.m_path.Append(GR_Point2d(-1900.0, y), true);
            for (int s = 0; s < 20; ++s) {
                double const x = -1900.0 + s * 90.0;
                data.m_path.Append(GR_Point2d(x + 30.0, y + wave), false);
                data.m_path.Append(GR_Point2d(x + 60.0, y - wave), false);
                data.m_path.Append(GR_Point2d(x + 90.0, y), true);
            }
            data.m_lineStyle = i % 2 ? thick : hairline;
            auto* stroke = new GR_VectorStroke(data, layer);
            if (!layer->Insert(stroke))
                delete stroke;
        }
        for (int row = 0; row < 25; ++row)
            for (int column = 0; column < 20; ++column) {
                double const x = 100.0 + column * 90.0;
                double const y = -1900.0 + row * 150.0;
                GR_StrokeData data;
                for (GR_Point2d const& p :
                     {GR_Point2d(x, y), GR_Point2d(x + 60, y), GR_Point2d(x + 60, y + 60),
                      GR_Point2d(x, y + 60), GR_Point2d(x, y)})
                    data.m_path.Append(p, true);
                auto* stroke = new GR_VectorStroke(data, layer);
                if (!layer->Insert(stroke))
                    delete stroke;
            }
        for (int row = 0; row < 25; ++row)
            for (int column = 0; column < 20; ++column)
                if (GR_Contour* c = layer->FindContainingContour(
                        GR_Point2d(130.0 + column * 90.0, -1870.0 + row * 150.0)))
                    c->SetContourColor(GR_Color::CreateWith(CM_ColorId_t(3 + (row + column) % 7)));
        ops.SetVisualCanvas(&canvas);
        Zoom(0.05);
    }

    // A window 200 pixels wide showing pixelsPerUnit pixels a model unit.
    void Zoom(double pixelsPerUnit)
    {
        VS_Matrix m = VS_Matrix::CreateIdentity();
        m.Scale(static_cast<float>(pixelsPerUnit / 100.0), static_cast<float>(pixelsPerUnit / 100.0), 1.0f);
        ops.SetViewMatrix(m);
    }

    GR_VectorDrawingObj drawing;
    GR_Layer* layer = nullptr;
    CountingCanvas canvas;
    CGraphicOps ops{nullptr};
    GR_LayerRenderer renderer;
};

RendererScene& SceneOf(int strokes)
{
    // Kept until the program ends: their layers must not outlive the cache.
    static auto* const scenes = new std::map<int, std::unique_ptr<RendererScene>>;
    std::unique_ptr<RendererScene>& scene = (*scenes)[strokes];
    if (!scene)
        scene = std::make_unique<RendererScene>(strokes);
    return *scene;
}

void BM_RecordLayer(benchmark::State& state)
{
    RendererScene& scene = SceneOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<VS_CanvasObj> object(
            scene.renderer.BuildCanvasObj(scene.ops, scene.layer, true, true, 2.0));
        benchmark::DoNotOptimize(object->PrimitiveEnd());
    }
}
BENCHMARK(BM_RecordLayer)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReplayLayer(benchmark::State& state)
{
    RendererScene& scene = SceneOf(static_cast<int>(state.range(0)));
    scene.renderer.Draw(scene.ops, scene.layer); // recorded once
    for (auto _ : state) {
        scene.renderer.Draw(scene.ops, scene.layer);
        benchmark::DoNotOptimize(scene.canvas.vertices);
    }
}
BENCHMARK(BM_ReplayLayer)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Zooming out to in by half steps of a factor 2: a drawing view records
// every layer scale it meets, a scene view reuses one within a factor 3.
void ZoomSweepOf10Scales(benchmark::State& state, bool drawingView)
{
    RendererScene& scene = SceneOf(static_cast<int>(state.range(0)));
    VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
    VS_CanvasObjId const id = scene.layer->GetCanvasObjId();
    scene.ops.SetRenderMode(drawingView);
    double rebuilds = 0.0;
    for (auto _ : state) {
        cache.DestroyAllCanvasObj(id);
        for (int step = 0; step < 10; ++step) {
            scene.Zoom(0.05 * std::pow(2.0, step / 2.0));
            float const scale = scene.renderer.GetDiscretizationScale(scene.ops);
            if (!cache.GetCanvasObj(id, scale, drawingView ? 1.0f : 3.0f))
                rebuilds += 1.0;
            scene.renderer.Draw(scene.ops, scene.layer);
        }
    }
    state.counters["rebuilds"] = benchmark::Counter(rebuilds, benchmark::Counter::kAvgIterations);
    scene.ops.SetRenderMode(true);
    scene.Zoom(0.05);
}

void BM_ZoomSweepInDrawingView(benchmark::State& state)
{
    ZoomSweepOf10Scales(state, true);
}
BENCHMARK(BM_ZoomSweepInDrawingView)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ZoomSweepInSceneView(benchmark::State& state)
{
    ZoomSweepOf10Scales(state, false);
}
BENCHMARK(BM_ZoomSweepInSceneView)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
