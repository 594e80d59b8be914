// The cells that expose one drawing of an element with 49 clones (50
// elements on one shared data), each over its frames.

#include "AS_GuiBenchmarkMain.h"
#include "DC_BenchProject.h"
#include "DC_DrawingSelection.h"

namespace {

constexpr int kElements = 50;

void BM_BuildSelectionFromDrawing(benchmark::State& state)
{
    const int frames = int(state.range(0));
    DC_BenchProject bench;
    AS_VectorGraphicLevelObj* element = bench.AddElement("Walk", frames);
    // Starts at 1 because AddElement has already made the first element: 1 + 49 clones give the 50
    // of kElements.
    for (int c = 1; c < kElements; ++c)
        bench.scene->CloneLevel(element->GetLevelId(), DopeSheetLevelId(-1), true);
    // The key names the element by its common level id, the id its clones share, and takes the
    // drawing shown at frame 0.
    const AS_DrawingKey key{bench.scene->GetDopeSheetId(),
                            DopeSheetLevelId(element->GetCommonLevelId().GetValue()),
                            element->GetCellDrawingId(0u)};
    std::size_t cells = 0;
    for (auto _ : state) {
        // A new selection in each pass, so that no pass finds cells gathered by the one before.
        DC_DrawingSelection selection;
        selection.BuildSelectionFromDrawing(&bench.project, key);
        cells = selection.BeginDrawing()->GetCells().size();
        benchmark::DoNotOptimize(cells);
    }
    state.counters["cells"] = double(cells);
    // Counts frames times elements: with 1600 frames one pass stands for 1600 * 50 = 80000 cells.
    state.SetItemsProcessed(state.iterations() * frames * kElements);
}
BENCHMARK(BM_BuildSelectionFromDrawing)->Arg(1600)->Arg(16000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return AS_RunBenchmarksWithGui(argc, argv);
}
