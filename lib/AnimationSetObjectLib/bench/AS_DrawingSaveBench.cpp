// Saving a project of 2,000 drawings of which one changed since the last
// save: only that drawing's file is written again. The counter "drawing
// files" is the number of drawing files each save published.

#include "AS_CommonVectorDrawingLevel.h"
#include "AS_GuiBenchmarkMain.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDatabaseManager.h"
#include "CDopeSheetObj.h"
#include "DB_DiskAccess.h"
#include "GR_DrawingObj.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDrawings = 2000;

int s_drawingFilesPublished = 0;

// Counts the new drawing files renamed into place.
int CountingRename(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    if (newName.size() > 4 && newName.substr(newName.size() - 4) == u".qzd")
        ++s_drawingFilesPublished;
    return DB_DiskAccess::RenameOnDisk(item, newName, replace);
}

void BM_SaveWithOneDrawingChanged(benchmark::State& state)
{
    CAnimationSetObj project;
    project.InitializeEmptyAnim(UT_String("Bench"));
    project.Set_AnimationSet_Name(UT_String("Bench"));
    CDopeSheetObj& scene = *project.GetCurrentDopeSheet();
    auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Walk"), scene.GetNextLevelId());
    scene.AddLevel(level);
    AS_CommonVectorDrawingLevel& drawings = *level->GetDrawingCommon();
    for (int i = 0; i < kDrawings; ++i) {
        AS_DopeSheetDrawingObj* drawing = drawings.CreateDrawing();
        drawing->SetNameSuffix(drawings.GetNextDrawingName());
        drawing->CreateDrawing()->UpdateModificationFlags();
    }
    QTemporaryDir temp;
    const PL_FileSpec folder(UT_String(temp.path() + "/Bench.qzpd"));
    CDatabaseManager::StoreAnimationSet(folder, &project);
    project.SaveWasSuccessfull();

    GR_DrawingObj* changed = drawings.GetDrawing(DopeSheetDrawingId(1002 + kDrawings / 2))->GetDrawingObj();
    DB_DiskAccess::SetRenameFunction(CountingRename);
    s_drawingFilesPublished = 0;
    for (auto _ : state) {
        changed->UpdateModificationFlags();
        benchmark::DoNotOptimize(CDatabaseManager::StoreAnimationSet(folder, &project));
        project.SaveWasSuccessfull();
    }
    DB_DiskAccess::SetRenameFunction(nullptr);
    state.counters["drawing files"] =
        benchmark::Counter(s_drawingFilesPublished, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SaveWithOneDrawingChanged)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return AS_RunBenchmarksWithGui(argc, argv);
}
