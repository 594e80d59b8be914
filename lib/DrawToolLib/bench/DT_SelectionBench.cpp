// The select-type tools at the sizes a busy drawing reaches, in a view of
// 1920 x 1080 pixels: a press that finds the object in front (a picking pass
// over the whole drawing into a software picking canvas, then the lookup
// around the pixel) on 1,000 and 20,000 hairline strokes, and one motion of a
// move drag (the frame's matrix, then the view's canvas redrawn with the
// selection's outline through it) with 100 and 1,000 selected strokes.

#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CCanvas.h"
#include "CCanvasObjAdapter.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "DT_BaseSelectionTool.h"
#include "DT_BenchProject.h"
#include "DT_BenchView.h"
#include "DT_DrawingSelection.h"
#include "DT_DrawingToolManager.h"
#include "DT_VectorToolContext.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UserSettings.h"
#include "VS_Matrix.h"
#include "VS_PickingCanvas.h"
#include "VectorModelTestUtil.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kSelectionWidth = 1920;
constexpr int kSelectionHeight = 1080;

// The manager's timers want an application.
// A short hairline in the grid cell i of a grid filling the view; drawing
// units are the view's pixels.
void AddLine(GR_Layer* layer, int i, int count)
{
    const int columns = static_cast<int>(std::sqrt(count * 16.0 / 9.0)) + 1;
    const double step = static_cast<double>(kSelectionWidth) / columns;
    GR_StrokeData data;
    data.m_lineStyle = GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(1), 0.0f);
    const double x = (i % columns) * step;
    const double y = (i / columns) * step;
    data.m_path.Append(GR_Point2d(x + 1, y + 1), true);
    data.m_path.Append(GR_Point2d(x + step * 0.6, y + step * 0.4), true);
    auto* stroke = new GR_VectorStroke(data, layer);
    if (!layer->Insert(stroke))
        delete stroke;
}

// The least a select-type tool adds to the base: the shared selection, its
// outline as the preview.
class BenchSelectionTool : public DT_BaseSelectionTool
{
public:
    BenchSelectionTool(DT_ToolContext& context, DT_DrawingSelection& selection)
        : DT_BaseSelectionTool(context), m_selection(selection)
    {
    }
    bool IsSelectionEmpty() const override { return m_selection.IsEmpty(); }
    GR_Box2d GetSelectionBoundingBox() const override { return m_selection.GetBoundingBox(); }
    void DrawSelectionOutline(CGraphicOps& ops) override { m_selection.Draw(ops); }
    void DrawPerspectiveTransform(CGraphicOps&) override {}
    void ModifySelectionPermenantly(GR_Matrix2x3 const&, bool) override {}
    void ModifyLatticeSelectionPermenantly(DT_DrawingSelection&) override {}

private:
    DT_DrawingSelection& m_selection;
};

// A project whose current cell holds one layer of hairlines, shown in a view
// of 1920 x 1080 pixels drawing into a software canvas of that size.
struct ViewScene : DT_BenchProject, DT_BenchView
{
    explicit ViewScene(int strokes)
    {
        context = &manager->GetVectorToolContext();
        drawing = dynamic_cast<GR_VectorDrawingObj*>(context->LoadDrawingObj(nullptr));
        layer = &vectortest::AddLayer(*drawing);
        for (int i = 0; i < strokes; ++i)
            AddLine(layer, i, strokes);

        Attach(*context, drawing);
    }
    ~ViewScene()
    {
        Detach();
        manager.reset();
    }

    DT_VectorToolContext* context = nullptr;
    GR_VectorDrawingObj* drawing = nullptr;
    GR_Layer* layer = nullptr;
};

// An empty overlay: the frame of an idle selection draws nothing into a
// picking pass either.
class NoOverlay : public CCanvasObj
{
public:
    void Draw(CGraphicOps&) override {}
};

void BM_PressPicksTheFrontObject(benchmark::State& state)
{
    ViewScene scene(static_cast<int>(state.range(0)));
    DT_SelectionManipulator manipulator;
    NoOverlay overlay;
    const UT_Point press(kSelectionWidth / 2, kSelectionHeight / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(manipulator.GetFrontMostObject(press, *scene.context, overlay));
}
BENCHMARK(BM_PressPicksTheFrontObject)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_MoveDragPreview(benchmark::State& state)
{
    const int selected = static_cast<int>(state.range(0));
    ViewScene scene(selected);
    DT_DrawingSelection selection;
    for (GR_VectorStroke* stroke : scene.layer->GetStrokes())
        selection.LowLevelAddStroke(stroke);
    BenchSelectionTool tool(*scene.context, selection);
    const UT_Point press(kSelectionWidth / 2, kSelectionHeight / 2);
    tool.SetAnchor(press);
    tool.GetFrame().OnButtonDown(press, scene.canvas, scene.ops, selection.IsEmpty());
    int step = 0;
    for (auto _ : state) {
        const UT_Point to(press.x + 1 + step % 50, press.y + step % 30);
        tool.OnMouseMove(PL_Keyboard::Flags(false), &to, nullptr, 1);
        ++step;
    }
    state.SetItemsProcessed(state.iterations() * selected);
}
BENCHMARK(BM_MoveDragPreview)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
