// Saving a project of 2,000 drawings (200 for the quick check) of which one
// changed since the last save: only that drawing's file is written again; and a project of 20
// scenes saved unchanged beside the same save with one drawing changed. The
// counter "drawing files" is the number of drawing files each save published.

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

#include <string>

namespace {

int s_drawingFilesPublished = 0;

// Counts the new drawing files renamed into place.
int CountingRename(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    if (newName.size() > 4 && newName.substr(newName.size() - 4) == u".qzd")
        ++s_drawingFilesPublished;
    return DB_DiskAccess::RenameOnDisk(item, newName, replace);
}

// The first save of a benchmark's project is set-up: its files need not
// reach the disk (thousands of syncs on a busy disk take minutes).
int SkipSync(const PL_FileSpec&)
{
    return 0;
}

bool FirstSave(const PL_FileSpec& folder, CAnimationSetObj& project)
{
    DB_DiskAccess::SetSyncFunction(SkipSync);
    const bool saved = CDatabaseManager::StoreAnimationSet(folder, &project);
    DB_DiskAccess::SetSyncFunction(nullptr);
    project.SaveWasSuccessfull();
    return saved;
}

// Argument: the level's drawings (2,000; 200 for the quick check).
void BM_SaveWithOneDrawingChanged(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CAnimationSetObj project;
    project.InitializeEmptyAnim(UT_String("Bench"));
    project.Set_AnimationSet_Name(UT_String("Bench"));
    CDopeSheetObj& scene = *project.GetCurrentDopeSheet();
    auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Walk"), scene.GetNextLevelId());
    scene.AddLevel(level);
    AS_CommonVectorDrawingLevel& drawings = *level->GetDrawingCommon();
    for (int i = 0; i < count; ++i) {
        AS_DopeSheetDrawingObj* drawing = drawings.CreateDrawing();
        drawing->SetNameSuffix(drawings.GetNextDrawingName());
        drawing->CreateDrawing()->UpdateModificationFlags();
    }
    QTemporaryDir temp;
    const PL_FileSpec folder(UT_String(temp.path() + "/Bench.qzpd"));
    if (!FirstSave(folder, project))
        state.SkipWithError("the first save failed");

    GR_DrawingObj* changed = drawings.GetDrawing(DopeSheetDrawingId(1002 + count / 2))->GetDrawingObj();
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
BENCHMARK(BM_SaveWithOneDrawingChanged)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

constexpr int kScenes = 20;

// A project of 20 scenes, each with one element of the given number of
// drawings, saved once; the drawing that changes is in the middle scene.
struct TwentyScenes
{
    explicit TwentyScenes(int drawingsPerScene)
    {
        project.InitializeEmptyAnim(UT_String("Bench"));
        project.Set_AnimationSet_Name(UT_String("Bench"));
        for (int s = 1; s < kScenes; ++s) {
            auto* scene = new CDopeSheetObj;
            scene->Initialize(project.GetNextDopeSheetId(), UT_String("Scene"), project.GetMainPaletteList());
            project.AddDopeSheet(scene, -1);
        }
        int index = 0;
        for (CDopeSheetObj* scene : project.GetDopeSheetOrder()) {
            auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Walk"), scene->GetNextLevelId());
            scene->AddLevel(level);
            AS_CommonVectorDrawingLevel& drawings = *level->GetDrawingCommon();
            for (int i = 0; i < drawingsPerScene; ++i) {
                AS_DopeSheetDrawingObj* drawing = drawings.CreateDrawing();
                drawing->SetNameSuffix(UT_String(std::to_string(i + 1)));
                GR_DrawingObj* content = drawing->CreateDrawing();
                content->UpdateModificationFlags();
                if (index == kScenes / 2 && i == drawingsPerScene / 2)
                    changed = content;
            }
            ++index;
        }
        saved = FirstSave(folder(), project);
    }
    PL_FileSpec folder() const { return PL_FileSpec(UT_String(temp.path() + "/Bench.qzpd")); }

    QTemporaryDir temp;
    CAnimationSetObj project;
    GR_DrawingObj* changed = nullptr;
    bool saved = false;
};

// The save of the project as it was saved, and the same save with one
// drawing changed: both write the project file, the second one drawing more.
void SaveTwentyScenes(benchmark::State& state, bool changeOne)
{
    TwentyScenes bench(static_cast<int>(state.range(0)));
    if (!bench.saved)
        state.SkipWithError("the first save failed");
    DB_DiskAccess::SetRenameFunction(CountingRename);
    s_drawingFilesPublished = 0;
    for (auto _ : state) {
        if (changeOne)
            bench.changed->UpdateModificationFlags();
        if (!CDatabaseManager::StoreAnimationSet(bench.folder(), &bench.project))
            state.SkipWithError("the save failed");
        bench.project.SaveWasSuccessfull();
    }
    DB_DiskAccess::SetRenameFunction(nullptr);
    state.counters["drawing files"] =
        benchmark::Counter(s_drawingFilesPublished, benchmark::Counter::kAvgIterations);
}

void BM_SaveTwentyScenesUnchanged(benchmark::State& state)
{
    SaveTwentyScenes(state, false);
}
BENCHMARK(BM_SaveTwentyScenesUnchanged)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_SaveTwentyScenesOneDrawingChanged(benchmark::State& state)
{
    SaveTwentyScenes(state, true);
}
BENCHMARK(BM_SaveTwentyScenesOneDrawingChanged)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return AS_RunBenchmarksWithGui(argc, argv);
}
