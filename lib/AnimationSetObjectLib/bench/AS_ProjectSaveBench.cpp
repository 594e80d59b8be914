// Save and reopen of a project of 20 scenes with 200 elements each (no
// drawings; 2 scenes for the quick check), through the save journal and the
// project file.

#include "AS_GuiBenchmarkMain.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDatabaseManager.h"
#include "CDopeSheetObj.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The larger argument of both benchmarks; the smaller one is 2 scenes.
constexpr int kProjectScenes = 20;
constexpr int kLevelsPerScene = 200;

void Fill(CAnimationSetObj& project, int scenes)
{
    project.InitializeEmptyAnim(UT_String("Bench"));
    project.Set_AnimationSet_Name(UT_String("Bench"));
    // Counting starts at 1 because the scene made by InitializeEmptyAnim is the first: for 20
    // scenes, 19 are added here.
    for (int s = 1; s < scenes; ++s) {
        auto* scene = new CDopeSheetObj;
        scene->Initialize(project.GetNextDopeSheetId(), UT_String("Scene"), project.GetMainPaletteList());
        project.AddDopeSheet(scene, -1);
    }
    // The count is read back from the scene, so one that already has levels is only topped up to
    // 200.
    for (CDopeSheetObj* scene : project.GetDopeSheetOrder())
        while (scene->GetNumberOfLevel() < kLevelsPerScene)
            scene->AddLevel(
                AS_VectorGraphicLevelObj::BuildLevel(UT_String("Drawing"), scene->GetNextLevelId()));
}

void BM_SaveProject(benchmark::State& state)
{
    CAnimationSetObj project;
    Fill(project, static_cast<int>(state.range(0)));
    QTemporaryDir temp;
    const PL_FileSpec folder(UT_String(temp.path() + "/Bench.qzpd"));
    // The project is filled once and stored to the same folder in every pass, so passes after the
    // first save over an existing project.
    for (auto _ : state)
        benchmark::DoNotOptimize(CDatabaseManager::StoreAnimationSet(folder, &project));
}
BENCHMARK(BM_SaveProject)->Arg(2)->Arg(kProjectScenes)->Unit(benchmark::kMillisecond); // scenes

void BM_OpenProject(benchmark::State& state)
{
    QTemporaryDir temp;
    const PL_FileSpec folder(UT_String(temp.path() + "/Bench.qzpd"));
    {
        // The inner scope ends the life of the saved project before timing starts, so loading
        // works from the disk with only the new project in memory.
        CAnimationSetObj project;
        Fill(project, static_cast<int>(state.range(0)));
        CDatabaseManager::StoreAnimationSet(folder, &project);
    }
    // The folder is what gets saved, while loading is given the project file inside it.
    const PL_FileSpec file(UT_String(temp.path() + "/Bench.qzpd/Bench.qzp"));
    for (auto _ : state) {
        // Each pass loads into a new, empty project. Its construction and destruction are part of
        // the measured time.
        CAnimationSetObj project;
        project.SetRootDirectory(folder);
        benchmark::DoNotOptimize(CDatabaseManager::LoadAnimationSet(file, &project));
    }
}
BENCHMARK(BM_OpenProject)->Arg(2)->Arg(kProjectScenes)->Unit(benchmark::kMillisecond); // scenes

} // namespace

int main(int argc, char** argv)
{
    return AS_RunBenchmarksWithGui(argc, argv);
}
