// The timeline's rows rebuilt from a scene of drawing elements exposed over
// 2,000 frames and keyed pegs (a quarter of the levels, rotation keys every
// 40 frames), and the rebuild asked for with nothing marked, as before every
// paint.

#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelObj.h"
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

} // namespace
