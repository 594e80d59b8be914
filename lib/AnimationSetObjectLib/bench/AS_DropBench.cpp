// Drops of dragged cells: peg frames onto a peg whose functions hold 500
// keys, and cells of drawings into a drawing element. The drag is made once;
// each pass drops it onto a fresh target.

#include "AS_GuiBenchmarkMain.h"
#include "AS_PegLevelObj.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CFunctionBase.h"
#include "DB_RegisterObjList.h"
#include "DD_DragDataStore.h"
#include "DD_DragMode.h"
#include "DD_DropMode.h"
#include "DD_SharedCellsBankList.h"
#include "GR_VectorDrawingObj.h"

#include <memory>

namespace {

const AS_DopeSheetId kScene(1);

// A peg whose rotation and scales hold a key every other frame.
std::unique_ptr<AS_PegLevelObj> KeyedPeg(int duration, int keys, int id)
{
    std::unique_ptr<AS_PegLevelObj> peg(
        AS_PegLevelObj::BuildPeg(UT_String("Peg"), DopeSheetLevelId(id), duration));
    // All three functions get the same keys, and clearing them first leaves only the points added
    // here.
    for (CFunctionBase* f : {peg->GetPegRotationAngle(), peg->GetPegScaleNS(), peg->GetPegScaleEW()}) {
        f->clearAllPoints();
        // Key k lies at 2k(duration - 1) / (2 keys - 1). With 1000 frames and 500 keys that is 2k,
        // so the keys fall on frames 0, 2, ... 998. The values run through 1 to 7 and repeat.
        for (int k = 0; k < keys; ++k)
            f->AddPoint(true, false, 2.0 * k * (duration - 1) / (2.0 * keys - 1), 1.0 + k % 7, false);
    }
    return peg;
}

void BM_DropPegFrames(benchmark::State& state)
{
    const int frames = int(state.range(0));
    // Half as many keys as frames keeps the spacing of the target's keys: 10 frames get 5 keys, on
    // frames 0 to 8.
    auto source = KeyedPeg(frames, frames / 2, 2001);
    std::unique_ptr<DD_DragDataStore> properties(source->CreateLevelProperties());
    DB_RegisterObjList written;
    std::unique_ptr<CPersistentObjBase> cells(
        source->CreateSequence(0, frames, written, DD_DragMode(), kScene));
    const DD_DropMode insert;
    for (auto _ : state) {
        // Building the target with its 500 keys is kept out of the measured time.
        state.PauseTiming();
        auto target = KeyedPeg(1000, 500, 2002);
        state.ResumeTiming();
        CPersistentStore& store = properties->GetStore();
        // Every pass reads the same store, so it has to go back to its start first.
        store.Rewind();
        int id = 0;
        UT_String name;
        int common = 0;
        // These three values come before the properties in the store. They are read only to bring
        // it to the place where DropProperties takes over.
        store >> id >> name >> common;
        target->DropProperties(store, false);
        // The banks and the object list are new in each pass, so nothing recorded by one drop is
        // found by the next.
        DD_SharedCellsBankList banks;
        DB_RegisterObjList done;
        target->DropSequence(400, frames, *cells, insert, banks, done, false, kScene);
        benchmark::DoNotOptimize(target->GetPegDuration());
        state.PauseTiming();
        // The target is destroyed here, while the clock is stopped; left to the end of the scope,
        // its destruction would be timed.
        target.reset();
        state.ResumeTiming();
    }
    // The rate counts frames dropped, not drops.
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_DropPegFrames)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_DropDrawingCells(benchmark::State& state)
{
    const int cells = int(state.range(0));
    std::unique_ptr<AS_VectorGraphicLevelObj> source(
        AS_VectorGraphicLevelObj::BuildLevel(UT_String("Walk"), DopeSheetLevelId(2001)));
    // Each drawing is exposed on two frames.
    for (int f = 0; f < cells; f += 2) {
        const DopeSheetDrawingId id = source->CreateDrawing();
        source->GetDrawing(id)->SetDrawingObj(new GR_VectorDrawingObj);
        // With 10 cells this makes five drawings, at frames 0, 2, 4, 6 and 8. Both arguments are
        // even, so the last exposure ends on the last cell.
        source->SetCellDrawingId(id, unsigned(f), 2);
    }
    DB_RegisterObjList written;
    std::unique_ptr<CPersistentObjBase> sequence(
        source->CreateSequence(0, cells, written, DD_DragMode(), kScene));
    DD_DropMode insert;
    // The flags for motion, velocity, scaling, rotation, skew and pivot are all cleared for this
    // drop, unlike the peg drop, which uses the mode as constructed.
    insert.m_velocity = insert.m_motion = insert.m_scaling = insert.m_rotation = false;
    insert.m_skew = insert.m_pivotPath = false;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<AS_VectorGraphicLevelObj> target(
            AS_VectorGraphicLevelObj::BuildLevel(UT_String("Run"), DopeSheetLevelId(2002)));
        state.ResumeTiming();
        DD_SharedCellsBankList banks;
        DB_RegisterObjList read;
        target->DropSequence(0, cells, *sequence, insert, banks, read, false, kScene);
        benchmark::DoNotOptimize(target->GetCells().size());
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * cells);
}
BENCHMARK(BM_DropDrawingCells)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

// The model reads its preferences through the application object.
int main(int argc, char** argv)
{
    return AS_RunBenchmarksWithGui(argc, argv);
}
