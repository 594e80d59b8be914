// The reposition-all commit over an element of many drawings: every
// drawing holds one layer of hairlines in a grid, each drawing is exposed on
// a frame of its own, and the commit moves all of them as one undo step
// (undone outside the timing, so that every commit meets the same drawings).
// Sizes: 2 drawings of 100 strokes, and 200 drawings of 1,000 strokes.

#include "AS_DopeSheetDrawingObj.h"
#include "AS_VectorGraphicLevelObj.h"
#include "DT_BenchProject.h"
#include "DT_BenchView.h"
#include "DT_RepositionAllDrawingTool.h"
#include "DT_VectorToolContext.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_Matrix2x3.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_UndoRedoManager.h"
#include "VectorModelTestUtil.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// One layer of short hairlines on a grid filling the view.
void FillWithHairlines(GR_VectorDrawingObj& drawing, int strokes)
{
    GR_Layer& layer = vectortest::AddLayer(drawing);
    const int columns = static_cast<int>(std::ceil(std::sqrt(strokes * 16.0 / 9.0)));
    const double step = (DT_BenchView::kWidth - 100.0) / columns;
    for (int i = 0; i < strokes; ++i) {
        GR_StrokeData data;
        data.m_lineStyle = GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(1), 0.0f);
        const double x = 50.0 + (i % columns) * step;
        const double y = 50.0 + (i / columns) * step;
        data.m_path.Append(GR_Point2d(x + 1, y + 1), true);
        data.m_path.Append(GR_Point2d(x + step * 0.6, y + step * 0.4), true);
        auto* stroke = new GR_VectorStroke(data, &layer);
        if (!layer.Insert(stroke))
            delete stroke;
    }
}

struct RepositionScene : DT_BenchProject, DT_BenchView
{
    RepositionScene(int drawings, int strokes)
    {
        context = &manager->GetVectorToolContext();
        auto* current = dynamic_cast<GR_VectorDrawingObj*>(context->LoadDrawingObj(nullptr));
        FillWithHairlines(*current, strokes);
        auto* level =
            dynamic_cast<AS_VectorGraphicLevelObj*>(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr());
        for (int frame = 1; frame < drawings; ++frame) {
            const DopeSheetDrawingId id = level->CreateDrawing();
            level->SetCellDrawingId(id, static_cast<unsigned>(frame), 1);
            FillWithHairlines(*dynamic_cast<GR_VectorDrawingObj*>(level->GetDrawing(id)->CreateDrawing()),
                              strokes);
        }
        Attach(*context, current);
        tool = std::make_unique<DT_RepositionAllDrawingTool>(*context);
    }
    ~RepositionScene()
    {
        tool.reset();
        Detach();
        manager.reset();
    }

    DT_VectorToolContext* context = nullptr;
    std::unique_ptr<DT_RepositionAllDrawingTool> tool;
};

void BM_RepositionAllCommit(benchmark::State& state)
{
    RepositionScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    UT_UndoRedoManager& undo = *scene.project.GetUndoRedoManager();
    const GR_Matrix2x3 move = GR_Matrix2x3::CreateTranslate(GR_Vector2d(7.0, -3.0));
    for (auto _ : state) {
        scene.tool->ModifySelectionPermenantly(move, true);
        state.PauseTiming();
        undo.Undo();
        state.ResumeTiming();
    }
    state.counters["drawings"] = static_cast<double>(DT_RepositionAllDrawingTool::GatherDrawings().size());
}
BENCHMARK(BM_RepositionAllCommit)->Args({2, 100})->Args({200, 1000})->Unit(benchmark::kMillisecond);

} // namespace
