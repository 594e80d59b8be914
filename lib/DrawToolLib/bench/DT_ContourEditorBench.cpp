// The contour editor where it must keep up with the pointer: picking what
// lies under it (asked at every hover move for the cursor) among 10,000
// shown anchors, and the commit of an anchor drag in a drawing of 20,000
// strokes, from the press to the selection restored after the undo step.
// The peer of the second is the select tool's move commit of 1,000 strokes
// in the same drawing (DT_SelectToolBench).

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "DT_BenchProject.h"
#include "DT_BenchView.h"
#include "DT_ContourEditingTool.h"
#include "DT_VectorToolContext.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_UndoRedoManager.h"
#include "VS_Matrix.h"
#include "VS_PickingCanvas.h"
#include "VectorModelTestUtil.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kContourWidth = 1920;
constexpr int kContourHeight = 1080;

// A drawing of short two-segment hairlines on a grid filling the view,
// drawing units being the view's pixels, and the contour editor in it.
struct ContourScene : DT_BenchProject
{
    explicit ContourScene(int strokes)
    {
        context = &manager->GetVectorToolContext();
        drawing = dynamic_cast<GR_VectorDrawingObj*>(context->LoadDrawingObj(nullptr));
        GR_Layer& layer = vectortest::AddLayer(*drawing);
        // Whole pixels, so that the pointer can press exactly on an anchor.
        step =
            std::floor(std::sqrt(static_cast<double>(kContourWidth - 40) * (kContourHeight - 40) / strokes));
        inner = std::floor(step * 0.3);
        columns = static_cast<int>((kContourWidth - 40) / step);
        for (int i = 0; i < strokes; ++i) {
            GR_StrokeData data;
            data.m_lineStyle = GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(1), 0.0f);
            const GR_Point2d corner = Corner(i);
            data.m_path.Append(corner, true);
            data.m_path.Append(corner + GR_Vector2d(inner, inner), true);
            data.m_path.Append(corner + GR_Vector2d(2 * inner, 0.0), true);
            data.m_path.Round(GR_GridStep);
            auto* stroke = new GR_VectorStroke(data, &layer);
            if (!layer.Insert(stroke))
                delete stroke;
        }
        DT_SetUpPixelView(ops, kContourWidth, kContourHeight);
        canvas.SetWindow(PL_Window(), &screen);
        context->SetGrOps(&ops);
        context->SetCanvas(&canvas);
        tool = std::make_unique<DT_ContourEditingTool>(*context);
    }
    ~ContourScene()
    {
        tool.reset();
        context->SetGrOps(nullptr);
        context->SetCanvas(nullptr);
        manager.reset();
    }

    GR_Point2d Corner(int i) const
    {
        return GR_Point2d(20 + (i % columns) * step, 20 + (i / columns) * step);
    }
    UT_Point ToView(GR_Point2d const& p) const
    {
        UT_Point device;
        ops.ModelToDevice(p, device);
        return device;
    }
    void Gesture(UT_Point const& from, UT_Point const& to)
    {
        const PL_Keyboard::Flags none(false);
        tool->OnLButtonDown(none, from, 1.0f);
        tool->OnMouseMove(none, &to, nullptr, 1);
        tool->OnLButtonUp(none, to);
    }

    DT_VectorToolContext* context = nullptr;
    GR_VectorDrawingObj* drawing = nullptr;
    double step = 0.0;
    double inner = 0.0;
    int columns = 1;
    CGraphicOps ops{CGraphicOps::DefaultRenderer()};
    VS_PickingCanvas screen{kContourWidth, kContourHeight, false};
    CCanvas canvas;
    std::unique_ptr<DT_ContourEditingTool> tool;
};

// Every anchor shown and selected (the worst case: every handle is looked
// at too), the pointer over empty space between the strokes.
void BM_HoverPickingAmongTenThousandAnchors(benchmark::State& state)
{
    ContourScene scene(static_cast<int>(state.range(0)) / 3);
    scene.tool->SelectAll();
    const UT_Point between =
        scene.ToView(scene.Corner(scene.columns + 1) + GR_Vector2d(0.5, 0.6) * scene.step);
    // What a hover move asks: the cursor, found by picking under the pointer.
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.tool->GetCursor(between));
    state.counters["anchors"] = static_cast<double>(scene.tool->GetAnchors().size());
}
BENCHMARK(BM_HoverPickingAmongTenThousandAnchors)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The middle anchor of one stroke dragged back and forth, each drag one
// undo step with the selection stored and restored.
void BM_AnchorDragCommit(benchmark::State& state)
{
    ContourScene scene(static_cast<int>(state.range(0)));
    const int index = scene.columns + 1;
    GR_Point2d anchor = scene.Corner(index) + GR_Vector2d(scene.inner, scene.inner);
    scene.Gesture(scene.ToView(anchor), scene.ToView(anchor));
    int direction = 1;
    for (auto _ : state) {
        const UT_Point from = scene.ToView(anchor);
        const UT_Point to(from.x, from.y + 4 * direction);
        scene.Gesture(from, to);
        // The anchor stays selected where the drag left it.
        if (!scene.tool->GetSelectedAnchorPositions().empty())
            anchor = *scene.tool->GetSelectedAnchorPositions().begin();
        direction = -direction;
    }
    state.counters["steps"] = static_cast<double>(scene.project.GetUndoRedoManager()->GetUndoCount());
    state.counters["selected"] = static_cast<double>(scene.tool->GetSelectedAnchorPositions().size());
}
BENCHMARK(BM_AnchorDragCommit)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
