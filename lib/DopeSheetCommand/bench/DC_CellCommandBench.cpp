// Removing the cells of 20 columns, then undoing and redoing it: the
// removal stores its reverse (a snapshot of the cells), the undo pastes it
// back and stores the cells it writes over, the redo removes again. Beside
// it, memcpy of as many bytes as the snapshot holds. The counter "bytes" is
// the reverse's GetSize.

#include "AS_GuiBenchmarkMain.h"
#include "DC_BenchProject.h"
#include "DC_RemoveCellsCommand.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kColumns = 20;

struct RemovalScene : DC_BenchProject
{
    explicit RemovalScene(int frames)
    {
        std::vector<AS_VectorGraphicLevelObj*> columns;
        for (int c = 0; c < kColumns; ++c)
            columns.push_back(AddElement("Column", frames));
        AS_COVisIdx first = Column(*columns.front());
        AS_COVisIdx last = Column(*columns.back());
        if (last.index < first.index)
            std::swap(first, last);
        cells = AS_CellIterator(scene, scene->GetSPCompositionOrder());
        cells.SetSelection(0, first, frames - 1, last);
        cells.SetCurrentPos(0, first);
    }
    AS_CellIterator cells;
};

DD_DropMode CloseTheGap()
{
    DD_DropMode options;
    options.m_removeMode = DD_DropMode::kRemoveAndClose;
    return options;
}

void BM_RemoveUndoRedo(benchmark::State& state)
{
    const int frames = int(state.range(0));
    RemovalScene scene(frames);
    DC_RemoveCellsCommand remove(&scene.project, true, scene.cells, CloseTheGap(),
                                 scene.scene->GetDopeSheetId(), -1);
    unsigned int bytes = 0;
    for (auto _ : state) {
        std::unique_ptr<UT_Command> undo(remove.Execute());
        std::unique_ptr<UT_Command> redo(undo->Execute());
        std::unique_ptr<UT_Command> again(redo->Execute());
        bytes = undo->GetSize();
        state.PauseTiming();
        std::unique_ptr<UT_Command> restored(again->Execute());
        state.ResumeTiming();
    }
    state.counters["bytes"] = bytes;
    state.SetItemsProcessed(state.iterations() * frames * kColumns);
}
BENCHMARK(BM_RemoveUndoRedo)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_MemcpyOfTheSnapshot(benchmark::State& state)
{
    const int frames = int(state.range(0));
    unsigned int bytes = 0;
    {
        RemovalScene scene(frames);
        DC_RemoveCellsCommand remove(&scene.project, false, scene.cells, CloseTheGap(),
                                     scene.scene->GetDopeSheetId(), -1);
        std::unique_ptr<UT_Command> undo(remove.Execute());
        bytes = undo->GetSize();
    }
    std::vector<char> from(bytes, 1);
    std::vector<char> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = bytes;
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_MemcpyOfTheSnapshot)->Arg(200)->Arg(2000);

} // namespace

int main(int argc, char** argv)
{
    return AS_RunBenchmarksWithGui(argc, argv);
}
