// Undo recording and selection restoring at the sizes a long edit reaches:
// 1,000 and 10,000 layer changes recorded in one bracket (each looks back
// over the records already made for an earlier one of its node), and a
// selection of 1,000 strokes restored in layers of 20,000 strokes after undo
// rebuilt them (each stored path is matched against the layer's strokes).

#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DT_BenchProject.h"
#include "DT_DrawingSelection.h"
#include "DT_DrawingToolManager.h"
#include "DT_Selection.h"
#include "DT_Util.h"
#include "DT_VectorDrawingCommand.h"
#include "DT_VectorToolContext.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UserSettings.h"
#include "VectorModelTestUtil.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The manager's timers want an application.
// A short drawn line of the grid cell i.
void AddUndoLine(GR_Layer* layer, int i, int side)
{
    GR_StrokeData data;
    data.m_lineStyle = GR_LineStyle(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(1), 0.0f);
    const double x = (i % side) * 10.0;
    const double y = (i / side) * 10.0;
    data.m_path.Append(GR_Point2d(x, y), true);
    data.m_path.Append(GR_Point2d(x + 5.0, y + 3.0), true);
    auto* stroke = new GR_VectorStroke(data, layer);
    if (!layer->Insert(stroke))
        delete stroke;
}

void BM_RecordLayerChanges(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    GR_VectorDrawingObj drawing;
    std::vector<GR_Layer*> layers;
    for (int i = 0; i < count; ++i) {
        layers.push_back(&vectortest::AddLayer(drawing));
        AddUndoLine(layers.back(), i, 100);
    }
    GR_DrawingAccess access;
    access.SetCurrentDrawing(&drawing);
    float thickness = 1.0f;
    for (auto _ : state) {
        thickness = thickness == 1.0f ? 2.0f : 1.0f;
        const GR_LineStyle style(GR_LineStyle::ThickLine, CM_ColorId_t(1), thickness);
        DT_Util::UndoListener listener;
        access.AddListener(&listener);
        access.BeginOperations(GR_DrawingAccess::NoFill);
        for (GR_Layer* layer : layers)
            access.SetLineStyle(*layer->GetStrokes().begin(), style);
        access.RemoveListener(&listener);
        std::unique_ptr<DT_VectorDrawingCommand> command(listener.Retrieve());
        benchmark::DoNotOptimize(command->GetRecords().size());
        state.PauseTiming();
        access.EndOperations(false);
        command.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RecordLayerChanges)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A project whose current cell holds one layer of many strokes, with the
// drawing tool manager whose context the selection is stored with.
struct SelectionScene : DT_BenchProject
{
    explicit SelectionScene(int strokes)
    {
        context = &manager->GetVectorToolContext();
        auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(context->LoadDrawingObj(nullptr));
        GR_Layer* layer = &vectortest::AddLayer(*drawing);
        for (int i = 0; i < strokes; ++i)
            AddUndoLine(layer, i, 200);
        // Every twentieth stroke selected.
        DT_DrawingSelection selection;
        int index = 0;
        for (GR_VectorStroke* stroke : layer->GetStrokes())
            if (index++ % 20 == 0)
                selection.LowLevelAddStroke(stroke);
        CPersistentStore store(&stored, true);
        selection.Store(*context, store);
    }
    ~SelectionScene() { manager.reset(); }

    DT_VectorToolContext* context = nullptr;
    DB_MemFile stored;
};

void BM_RestoreSelection(benchmark::State& state)
{
    SelectionScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DT_DrawingSelection selection;
        scene.stored.Reset();
        CPersistentStore store(&scene.stored, true);
        selection.Restore(*scene.context, store, nullptr);
        benchmark::DoNotOptimize(selection.CountPrimaryObjects());
    }
}
BENCHMARK(BM_RestoreSelection)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
