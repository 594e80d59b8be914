// The timeline's rows rebuilt from a scene of drawing elements exposed over
// 2,000 frames and keyed pegs (a quarter of the levels, rotation keys every
// 40 frames), and the rebuild asked for with nothing marked, as before every
// paint; the elements an edit works on and the marks of selected hidden
// children over rows in chains of collapsed pegs.

#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CFunctionBase.h"
#include "TL_BenchApplication.h"
#include "TL_PallixLayerList.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kListFrames = 2000;

void FillScene(CAnimationSetObj& project, int levels)
{
    project.InitializeEmptyAnim(UT_String("Bench"));
    CDopeSheetObj* scene = project.GetCurrentDopeSheet();
    for (int i = 0; i < levels; ++i) {
        if (i % 4 == 0) {
            AS_PegLevelObj* peg = AS_PegLevelObj::BuildLevel(UT_String("Peg"), scene->GetNextLevelId());
            scene->AddLevel(peg);
            for (int key = 0; key < kListFrames; key += 40)
                peg->GetPegRotationAngle()->AddPoint(false, false, key, key % 360, false);
            continue;
        }
        auto* element = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Drawing"), scene->GetNextLevelId());
        scene->AddLevel(element);
        // A new drawing every 6 frames, an empty cell every 50.
        for (int f = 0; f < kListFrames; ++f)
            element->SetCellDrawingId(DopeSheetDrawingId(f % 50 == 49 ? -1 : 1 + f / 6), unsigned(f));
    }
    project.SetCurrentDopeSheet(scene->GetDopeSheetId());
}

void BM_RowsRebuild(benchmark::State& state)
{
    TL_NeedBenchApplication();
    CAnimationSetObj project;
    FillScene(project, int(state.range(0)));
    TL_PallixLayerList rows;
    rows.ConnectToDataSet(&project, &AS_GlobalCellIteratorObservable, nullptr);
    for (auto _ : state) {
        rows.MarkForUpdate(true);
        rows.Update(true);
    }
    state.counters["rows"] = rows.GetNumberOfInternalLayers();
    rows.ConnectToDataSet(nullptr, nullptr, nullptr);
}
BENCHMARK(BM_RowsRebuild)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_RowsUpdateWithoutMarks(benchmark::State& state)
{
    TL_NeedBenchApplication();
    CAnimationSetObj project;
    FillScene(project, int(state.range(0)));
    TL_PallixLayerList rows;
    rows.ConnectToDataSet(&project, &AS_GlobalCellIteratorObservable, nullptr);
    for (auto _ : state)
        rows.Update(true);
    rows.ConnectToDataSet(nullptr, nullptr, nullptr);
}
BENCHMARK(BM_RowsUpdateWithoutMarks)->Arg(20)->Arg(200);

// Groups of 100 levels: a chain of 10 collapsed pegs, each under the one
// before, with 90 elements under the last.
void FillCollapsedChains(CAnimationSetObj& project, int levels)
{
    project.InitializeEmptyAnim(UT_String("Bench"));
    CDopeSheetObj* scene = project.GetCurrentDopeSheet();
    AS_CompositionOrder* order = scene->GetSPCompositionOrder();
    for (int group = 0; group < levels / 100; ++group) {
        DopeSheetLevelId parent;
        for (int k = 0; k < 100; ++k) {
            AS_DopeSheetLevelObj* level =
                k < 10 ? static_cast<AS_DopeSheetLevelObj*>(
                             AS_PegLevelObj::BuildLevel(UT_String("Peg"), scene->GetNextLevelId()))
                       : AS_VectorGraphicLevelObj::BuildLevel(UT_String("Drawing"), scene->GetNextLevelId());
            scene->AddLevel(level);
            // New levels may come in anywhere: nodes are found by level id.
            if (int(parent) >= 0)
                order->ChangeParent(order->GetIdxFromLevelId(level->GetLevelId()),
                                    order->GetIdxFromLevelId(parent));
            if (k < 10) {
                order->SetCollapsed(order->GetIdxFromLevelId(level->GetLevelId()), true);
                parent = level->GetLevelId();
            }
        }
    }
    project.SetCurrentDopeSheet(scene->GetDopeSheetId());
}

class TL_CollapsedRows
{
public:
    explicit TL_CollapsedRows(int levels)
    {
        TL_NeedBenchApplication();
        FillCollapsedChains(project, levels);
        rows.ConnectToDataSet(&project, &AS_GlobalCellIteratorObservable, nullptr);
        // Every seventh row, collapsed pegs and hidden elements alike.
        TL_Selection selection;
        for (int i = 0; i < rows.GetNumberOfInternalLayers(); i += 7)
            selection.AddLayer(i);
        rows.SetInternalSelection(selection);
    }
    ~TL_CollapsedRows() { rows.ConnectToDataSet(nullptr, nullptr, nullptr); }

    CAnimationSetObj project;
    TL_PallixLayerList rows;
};

void BM_SelectedLayerRange(benchmark::State& state)
{
    TL_CollapsedRows fixture(int(state.range(0)));
    for (auto _ : state) {
        AS_COVisIdxCol out;
        benchmark::DoNotOptimize(fixture.rows.GetSelectedLayerRange(out, true, true, false, false));
        benchmark::DoNotOptimize(out.size());
    }
    state.counters["rows"] = fixture.rows.GetNumberOfInternalLayers();
}
BENCHMARK(BM_SelectedLayerRange)->Arg(200)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ChildIsSelected(benchmark::State& state)
{
    TL_CollapsedRows fixture(int(state.range(0)));
    for (auto _ : state) {
        int marked = 0;
        for (int row = 0; row < fixture.rows.GetNumberOfLayers(); ++row)
            marked += fixture.rows.ChildIsSelected(row) ? 1 : 0;
        benchmark::DoNotOptimize(marked);
    }
    state.counters["visible"] = fixture.rows.GetNumberOfLayers();
}
BENCHMARK(BM_ChildIsSelected)->Arg(200)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
