// The Flash export of a project of many levels: each level shows ten
// drawings, each held over a tenth of the frames, coloured from a palette of
// many colours; every drawing is converted once and placed in every frame
// that shows it. Sizes: levels, frames, colours.

#include "AS_SceneExportIterator.h"
#include "EX_ExportBenchmarkMain.h"
#include "EX_FlashExporter.h"
#include "EX_TestProject.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kFlashBenchDrawingsPerLevel = 10;

QTemporaryDir& FlashBenchFolder()
{
    // Created on first use and kept until the program ends, so the runs of all sizes share it and
    // Qt then removes it.
    static QTemporaryDir folder;
    return folder;
}

void FillLevels(extest::TestProject& test, int levels, int frames, int colours)
{
    std::vector<CM_ColorId_t> ids;
    // The multipliers are odd, so the colour values repeat after 256 entries; beyond that the
    // colours differ by id alone.
    for (int c = 0; c < colours; ++c) {
        ids.push_back(CM_ColorId_t(1000 + c));
        extest::AddColour(*test.palette, ids.back(),
                          CM_Rgba((c * 37) % 256, (c * 91) % 256, (c * 13) % 256, 255));
    }
    CDopeSheetObj& scene = *test.first;
    // 20 frames give a hold of 2, 1000 give 100. Below ten frames the hold is 1 and the later
    // drawings are created but shown in no frame.
    int const hold = std::max(1, frames / kFlashBenchDrawingsPerLevel);
    for (int l = 0; l < levels; ++l) {
        auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Level"), scene.GetNextLevelId());
        scene.AddLevel(level);
        for (int d = 0; d < kFlashBenchDrawingsPerLevel; ++d) {
            const DopeSheetDrawingId id = level->CreateDrawing();
            // Needs at least one colour. With 10 colours each level reuses the same ten; with 1000
            // colours and 100 levels each drawing has its own.
            const CM_ColorId_t& colour = ids[std::size_t(l * kFlashBenchDrawingsPerLevel + d) % ids.size()];
            level->GetDrawing(id)->SetDrawingObj(
                extest::SquareDrawing(40.0 * l - 2000.0 + 5.0 * d, colour, 300.0));
            for (int f = d * hold; f < std::min(frames, (d + 1) * hold); ++f)
                level->SetCellDrawingId(id, static_cast<unsigned>(f));
        }
    }
}

void BM_FlashExport(benchmark::State& state)
{
    int const levels = static_cast<int>(state.range(0));
    int const frames = static_cast<int>(state.range(1));
    int const colours = static_cast<int>(state.range(2));
    extest::TestProject test(24, 640, 480);
    FillLevels(test, levels, frames, colours);
    AS_SceneExportIterator scenes;
    // Set up once, outside the timing: PrepareExport copies the iterator, so each run starts from
    // the same position.
    scenes.InitIterator(&test.project, true, 1, frames);
    const QString file = FlashBenchFolder().filePath(QStringLiteral("bench.swf"));
    for (auto _ : state) {
        // Settings 0 asks for the defaults, so no dialog opens and compression is off.
        EX_FlashExporter exporter;
        if (!exporter.PrepareExport(0, PL_FileSpec(UT_String(file)), scenes, nullptr, 0, nullptr) ||
            !exporter.DoExport(nullptr, nullptr)) {
            state.SkipWithError("the export failed");
            // SkipWithError does not leave the loop by itself.
            return;
        }
    }
    state.counters["frames"] = frames;
}

} // namespace

// The large case has 1000 drawings filling 100,000 level cells.
BENCHMARK(BM_FlashExport)
    ->Args({2, 20, 10})
    ->Args({100, 1000, 1000})
    ->ArgNames({"levels", "frames", "colours"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return EX_RunExportBenchmarks(argc, argv);
}
