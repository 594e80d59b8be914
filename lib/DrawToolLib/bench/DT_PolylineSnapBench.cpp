// Polyline snapping per pointer move: each hover move asks where the anchor
// would snap (the chain's anchors, its lines, then the nearest drawing
// stroke within 5 pixels, found through the drawing's geometric index), in
// a drawing of 1,000 and 20,000 short strokes with a chain of 50 curves.

#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CCanvas.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "DT_BenchProject.h"
#include "DT_DrawingToolManager.h"
#include "DT_PolylineTool.h"
#include "DT_VectorToolContext.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UserSettings.h"
#include "VL_DrawingView.h"
#include "VectorModelTestUtil.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kSnapWidth = 800;
constexpr int kSnapHeight = 600;

// The manager's timers want an application.
// A short drawn line in grid cell i, the cells spaced apart in drawing units.
void AddSnapLine(GR_Layer* layer, int i, int side, double spacing)
{
    GR_StrokeData data;
    data.m_lineStyle = GR_LineStyle(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(1), 0.0f);
    const double x = (i % side - side / 2) * spacing;
    const double y = (i / side - side / 4) * spacing;
    data.m_path.Append(GR_Point2d(x, y), true);
    data.m_path.Append(GR_Point2d(x + spacing / 2, y + spacing / 3), true);
    auto* stroke = new GR_VectorStroke(data, layer);
    if (!layer->Insert(stroke))
        delete stroke;
}

// A project whose current cell holds the strokes, seen in a drawing view
// of 800 x 600 pixels, and the polyline tool in the middle of a chain.
struct SnapScene : DT_BenchProject
{
    explicit SnapScene(int strokes)
    {
        DT_VectorToolContext& context = manager->GetVectorToolContext();
        ops.SetWindowCoord(0, 0, kSnapWidth, kSnapHeight);
        geometry.SetAspectRatio(static_cast<double>(kSnapWidth) / kSnapHeight);
        geometry.SetupGraphicOps(ops, 0);
        context.SetGrOps(&ops);
        context.SetCanvas(&canvas); // bound to no window: nothing is shown
        auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(context.LoadDrawingObj(nullptr));
        GR_Layer* layer = &vectortest::AddLayer(*drawing);
        // About ten pixels between strokes.
        GR_Point2d a;
        GR_Point2d b;
        ops.DeviceToModel(UT_Point(0, 0), a);
        ops.DeviceToModel(UT_Point(10, 0), b);
        const double spacing = b.x - a.x;
        for (int i = 0; i < strokes; ++i)
            AddSnapLine(layer, i, 200, spacing);
        tool = dynamic_cast<DT_PolylineTool*>(
            manager->GetTool(DT_DrawingToolManager::kVectorKind, DT_ToolEnum::kPolyline));
        // A chain of 50 corners across the view, each curve entering the drawing.
        for (int i = 0; i < 50; ++i) {
            tool->OnLButtonDown(PL_Keyboard::Flags(false), UT_Point(10 + 15 * i, 300 + (i % 2) * 40), 1.0f);
            tool->OnLButtonUp(PL_Keyboard::Flags(false), UT_Point(10 + 15 * i, 300 + (i % 2) * 40));
        }
        for (int y = 5; y < kSnapHeight; y += 37)
            for (int x = 3; x < kSnapWidth; x += 41)
                moves.push_back(UT_Point(x, y));
    }
    ~SnapScene() { manager.reset(); }

    VL_DrawingView geometry;
    CCanvas canvas;
    CGraphicOps ops{nullptr};
    DT_PolylineTool* tool = nullptr;
    std::vector<UT_Point> moves;
};

void BM_PolylineSnapPerMove(benchmark::State& state)
{
    SnapScene scene(static_cast<int>(state.range(0)));
    std::size_t next = 0;
    GR_Point2d p;
    scene.ops.DeviceToModel(scene.moves.front(), p);
    scene.tool->Snap(p); // the geometric index is built once
    for (auto _ : state) {
        GR_Point2d model;
        scene.ops.DeviceToModel(scene.moves[next], model);
        benchmark::DoNotOptimize(scene.tool->Snap(model));
        next = (next + 1) % scene.moves.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PolylineSnapPerMove)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace
