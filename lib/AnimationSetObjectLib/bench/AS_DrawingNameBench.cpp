// Creating the drawings of one element one after another, each named after
// the largest number its element already has (as the sheet and the drawing
// tools name a new drawing): 500, 2,000 and 8,000 drawings. The time of one
// drawing should not grow with the element.

#include "AS_CommonVectorDrawingLevel.h"
#include "AS_DopeSheetDrawingObj.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CreateNamedDrawings(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        AS_CommonVectorDrawingLevel drawings(UT_String("Walk"), AS_CommonLevelId(2001));
        for (int i = 0; i < count; ++i)
            drawings.CreateDrawing()->SetNameSuffix(drawings.GetNextDrawingName());
        benchmark::DoNotOptimize(drawings.GetDrawingCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CreateNamedDrawings)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

} // namespace
