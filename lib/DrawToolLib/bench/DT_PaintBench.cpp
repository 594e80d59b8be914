// The paint tool's response, from the press to the repaint of a view of
// 1920 x 1080 pixels: a click filling one zone of a drawing of 20,000
// strokes (2,000 for the quick check; closed squares on a grid) in a new
// colour each time, with gap closing off and at its largest setting; and a
// Shift+Alt click painting the same spot in each of 100 drawings of the
// element. Beside them, one click in drawings of 480, 2,000 and 8,000 strokes.

#include "AS_DopeSheetDrawingObj.h"
#include "CCanvas.h"
#include "CCanvasObjAdapter.h"
#include "CGraphicOps.h"
#include "DT_BenchProject.h"
#include "DT_BenchView.h"
#include "DT_PaintTool.h"
#include "DT_ToolsSettings.h"
#include "DT_VectorToolContext.h"
#include "GR_DrawingAccess.h"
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

namespace {

// A closed hairline square as stroke data.
GR_StrokeData SquareStroke(double x, double y, double size)
{
    GR_StrokeData data = vectortest::Data(vectortest::Square(x, y, size));
    data.m_lineStyle = GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(1), 0.0f);
    return data;
}

// The paint tool in the benchmarks' view.
struct PaintScene : DT_BenchProject, DT_BenchView
{
    PaintScene()
    {
        context = &manager->GetVectorToolContext();
        drawing = dynamic_cast<GR_VectorDrawingObj*>(context->LoadDrawingObj(nullptr));
        Attach(*context, drawing);
        tool = std::make_unique<DT_PaintTool>(*context);
    }
    ~PaintScene()
    {
        tool.reset();
        Detach();
        manager.reset();
    }

    // One layer of the squares in a drawing, inserted without a batch.
    static void FillWithSquares(GR_VectorDrawingObj& target, int count, double size, double step)
    {
        GR_Layer& layer = vectortest::AddLayer(target);
        const int columns = static_cast<int>((DT_BenchView::kWidth - 20) / step);
        for (int i = 0; i < count; ++i) {
            auto* stroke = new GR_VectorStroke(
                SquareStroke(10 + (i % columns) * step, 10 + (i / columns) * step, size), &layer);
            if (!layer.Insert(stroke))
                delete stroke;
        }
    }
    // A click in a new colour each time; the tool draws the view again.
    void Click(UT_Point const& at, PL_Keyboard::Flags flags)
    {
        CPenStyle pen = context->GetPenStyle();
        pen.SetColor(CM_ColorId_t(++colour % 2 + 10));
        context->SetPenStyle(pen);
        tool->OnLButtonDown(flags, at, 1.0f);
        tool->OnLButtonUp(flags, at);
    }

    DT_VectorToolContext* context = nullptr;
    GR_VectorDrawingObj* drawing = nullptr;
    std::unique_ptr<DT_PaintTool> tool;
    int colour = 0;
};

// Arguments: the gap setting; the squares (20,000 for real runs, 2,000 for
// the quick check).
void BM_FillClickInStrokes(benchmark::State& state)
{
    PaintScene scene;
    // Squares of 7 units on a grid of 9.5: 200 per row, 100 rows (10 of 2,000).
    const int squares = static_cast<int>(state.range(1));
    PaintScene::FillWithSquares(*scene.drawing, squares, 7.0, 9.5);
    scene.manager->GrabToolSettings().SetGapValue(static_cast<DT_ToolsSettings::enGapValues>(state.range(0)));
    // Inside a square in the middle of the grid.
    const int rows = squares / 200;
    const UT_Point at = scene.ToView(10 + 100 * 9.5 + 3.5, 10 + (rows / 2) * 9.5 + 3.5);
    for (auto _ : state)
        scene.Click(at, PL_Keyboard::Flags(false));
    state.counters["steps"] = static_cast<double>(scene.project.GetUndoRedoManager()->GetUndoCount());
}
BENCHMARK(BM_FillClickInStrokes)
    ->Args({0, 2000})
    ->Args({0, 20000})
    ->Args({3, 20000})
    ->Unit(benchmark::kMillisecond);

// The same click, gap closing off, in drawings of a few hundred to a few
// thousand strokes: the zone filled is the same square, so a click should
// cost about the same whatever the drawing holds.
void BM_FillClickByStrokeCount(benchmark::State& state)
{
    PaintScene scene;
    const int count = static_cast<int>(state.range(0));
    PaintScene::FillWithSquares(*scene.drawing, count, 7.0, 9.5);
    scene.manager->GrabToolSettings().SetGapValue(DT_ToolsSettings::kGapDisabled);
    // A square of the middle row of the grid, 200 squares a row.
    const int row = count / 200 / 2;
    const UT_Point at = scene.ToView(10 + 100 * 9.5 + 3.5, 10 + row * 9.5 + 3.5);
    for (auto _ : state)
        scene.Click(at, PL_Keyboard::Flags(false));
    state.counters["steps"] = static_cast<double>(scene.project.GetUndoRedoManager()->GetUndoCount());
}
BENCHMARK(BM_FillClickByStrokeCount)->Arg(480)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// A shift-alt click paints every drawing of the level (argument: their count;
// 100 for real runs, 10 first for the quick check).
void BM_ShiftAltPaintOverDrawings(benchmark::State& state)
{
    const int drawings = static_cast<int>(state.range(0));
    PaintScene scene;
    auto* level =
        dynamic_cast<AS_VectorGraphicLevelObj*>(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr());
    for (int frame = 1; frame < drawings; ++frame)
        level->SetCellDrawingId(level->CreateDrawing(), frame, 1);
    for (int frame = 0; frame < drawings; ++frame) {
        AS_DopeSheetDrawingObj* cell = level->GetDrawing(static_cast<unsigned int>(frame));
        if (!cell->GetDrawingObj())
            cell->CreateDrawing();
        auto* target = dynamic_cast<GR_VectorDrawingObj*>(cell->GetDrawingObj());
        // A few squares each, the one clicked among them.
        PaintScene::FillWithSquares(*target, 20, 40.0, 50.0);
    }
    const UT_Point at = scene.ToView(10 + 5 * 50 + 20, 10 + 20);
    const PL_Keyboard::Flags everyDrawing =
        PL_Keyboard::Flags::FromBits(PL_Keyboard::Flags::kShift | PL_Keyboard::Flags::kOption);
    for (auto _ : state)
        scene.Click(at, everyDrawing);
    state.counters["steps"] = static_cast<double>(scene.project.GetUndoRedoManager()->GetUndoCount());
}
BENCHMARK(BM_ShiftAltPaintOverDrawings)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
