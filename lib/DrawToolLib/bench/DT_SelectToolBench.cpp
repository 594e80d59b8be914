// The select tool's response in a drawing of 20,000 hairlines (2,000 for the
// quick check) filling a view of 1920 x 1080 pixels, each from the press to
// the repaint of the view: a rectangle that selects 1,000 of them, and a drag
// that moves such a selection and commits the move as one undo step.

#include "CCanvas.h"
#include "CCanvasObjAdapter.h"
#include "CGraphicOps.h"
#include "DT_BenchHairlines.h"
#include "DT_BenchProject.h"
#include "DT_BenchView.h"
#include "DT_DrawingSelection.h"
#include "DT_SelectTool.h"
#include "DT_Selection.h"
#include "DT_VectorToolContext.h"
#include "GR_Layer.h"
#include "GR_VectorDrawingObj.h"
#include "UT_UndoRedoManager.h"
#include "VS_Matrix.h"
#include "VS_PickingCanvas.h"
#include "VectorModelTestUtil.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kSelectToolWidth = 1920;
constexpr int kSelectToolHeight = 1080;
constexpr double kSelectToolMargin = 100.0; // the strokes start here, leaving room to press beside them

double Step(int strokes)
{
    return DT_GridStep(kSelectToolWidth, kSelectToolHeight, kSelectToolMargin, strokes);
}

// A project whose drawing holds one layer of short hairlines on a grid,
// drawing units being the view's pixels, and the select tool working in it.
struct SelectScene : DT_BenchProject, DT_BenchView
{
    explicit SelectScene(int strokes) : strokes(strokes)
    {
        context = &manager->GetVectorToolContext();
        drawing = dynamic_cast<GR_VectorDrawingObj*>(context->LoadDrawingObj(nullptr));
        GR_Layer& layer = vectortest::AddLayer(*drawing);
        const double step = Step(strokes);
        columns = static_cast<int>((kSelectToolWidth - kSelectToolMargin) / step);
        DT_AddHairlineGrid(layer, strokes, GR_Point2d(kSelectToolMargin, kSelectToolMargin), step, columns);
        Attach(*context, drawing);
        tool = std::make_unique<DT_SelectTool>(context->GetSelection().GetPaintedZoneSelection(), *context);
    }
    ~SelectScene()
    {
        tool.reset();
        Detach();
        manager.reset();
    }

    // Press, one motion, release, and the view drawn again with the tool's marks.
    void Gesture(UT_Point const& from, UT_Point const& to)
    {
        const PL_Keyboard::Flags none(false);
        tool->OnLButtonDown(none, from, 1.0f);
        tool->OnMouseMove(none, &to, nullptr, 1);
        tool->OnLButtonUp(none, to);
        canvas.Draw(ops);
        tool->Draw(ops);
    }
    // The rectangle over the first 40 columns of the first 25 rows: 1,000
    // strokes, its sides between the strokes.
    void SelectBlock()
    {
        const double step = Step(strokes);
        Gesture(ToView(20, 20), ToView(kSelectToolMargin + 39.8 * step, kSelectToolMargin + 24.7 * step));
    }

    int strokes = 0;
    DT_VectorToolContext* context = nullptr;
    GR_VectorDrawingObj* drawing = nullptr;
    int columns = 0;
    std::unique_ptr<DT_SelectTool> tool;
};

void BM_RectangleSelectsAThousandStrokes(benchmark::State& state)
{
    SelectScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.SelectBlock();
    int selected = 0;
    for (auto const& entry : scene.tool->GetSelection().GetLayers())
        selected += static_cast<int>(entry.second.second.size());
    state.counters["selected"] = selected;
}
BENCHMARK(BM_RectangleSelectsAThousandStrokes)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond); // strokes

void BM_MoveCommitOfAThousandStrokes(benchmark::State& state)
{
    SelectScene scene(static_cast<int>(state.range(0)));
    scene.SelectBlock();
    // On the middle of the first selected line; back and forth, so that the
    // selection stays in the view.
    const double step = Step(scene.strokes);
    UT_Point on = scene.ToView(kSelectToolMargin + 0.3 * step + 0.7, kSelectToolMargin + 0.2 * step + 0.7);
    int direction = 1;
    for (auto _ : state) {
        const UT_Point to(on.x + 10 * direction, on.y - 10 * direction);
        scene.Gesture(on, to);
        on = to;
        direction = -direction;
    }
    state.counters["steps"] = static_cast<double>(scene.project.GetUndoRedoManager()->GetUndoCount());
}
BENCHMARK(BM_MoveCommitOfAThousandStrokes)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond); // strokes

} // namespace
