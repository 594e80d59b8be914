// Vectorizing an image of dark discs on white into a cell (thresholding,
// tracing, curve fitting, the drawing and its cell), 400 x 300 and
// 4000 x 3000 pixels, beside potrace tracing the same thresholded image
// (a PBM file) into an SVG file. Each import is undone outside the timing.

#include "UI_WidgetBenchmarkMain.h"

#include "AS_CellIteratorObservable.h"
#include "AS_SPCompositionOrder.h"
#include "BM_PixelMap.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "IM_BmpVectorize.h"
#include "IM_ScratchProject.h"
#include "UT_UndoRedoManager.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Discs of radius width / 40 on a grid of width / 10, ink where inside.
bool VectorizeBenchInk(int x, int y, int width)
{
    // For width 400 the cell is 40 pixels and the radius 10, with the first centre at (20, 20).
    // The pixel (29, 20) is ink as 81 < 100, while (30, 20) is not.
    const int cell = width / 10;
    const int dx = x % cell - cell / 2;
    const int dy = y % cell - cell / 2;
    const int r = width / 40;
    return dx * dx + dy * dy < r * r;
}

std::unique_ptr<BM_PixelMap<BM_PixelBgra32>> VectorizeBenchImage(int width)
{
    // At 400 x 300 the height holds seven and a half cells, so the last row of discs is cut by the
    // bottom edge.
    const int height = width * 3 / 4;
    auto map = std::make_unique<BM_PixelMap<BM_PixelBgra32>>(std::uint32_t(width), std::uint32_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char v = VectorizeBenchInk(x, y, width) ? 0 : 255;
            map->SetPixelAt(x, y, BM_PixelBgra32{v, v, v, 255});
        }
    return map;
}

void BM_VectorizeImageIntoCell(benchmark::State& state)
{
    const int width = int(state.range(0));
    // Built once, outside the timed loop, and lent to each import by pointer.
    const auto image = VectorizeBenchImage(width);
    CAnimationSetObj project;
    const AS_COVisIdx column = IM_MakeScratchProject(project);
    CDopeSheetObj* scene = project.GetCurrentDopeSheet();
    for (auto _ : state) {
        // A fresh iterator for each pass, so that every import starts at frame 0 of the same
        // column.
        AS_CellIterator at(scene, scene->GetSPCompositionOrder());
        at.SetSelection(0, column, 0, column);
        at.SetCurrentPos(0, column);
        // Pixels are either 0 or 255, so a threshold of 127 separates ink from paper exactly.
        IM_BmpVectorize import(at, &project, std::vector<const BM_Bitmap*>{image.get()}, 127,
                               IM_BmpVectorize::kNoFilter, IM_BmpVectorize::eBlackAndWhite);
        import.VectorizeBmp();
        if (import.GetImportedCount() != 1) {
            state.SkipWithError("the image was not imported");
            break;
        }
        // Undo empties the cell for the next pass, and clearing the history keeps undone drawings
        // from piling up in memory over many iterations.
        state.PauseTiming();
        project.GetUndoRedoManager()->Undo();
        project.GetUndoRedoManager()->ClearAll();
        state.ResumeTiming();
    }
    state.counters["pixels"] = double(width) * (width * 3 / 4);
    // The project is local to this function, so it must stop being the current one before it is
    // destroyed.
    CAnimationSetObj::MakeCurrent(nullptr);
}
// Measured by the wall clock, as is the potrace run, so that the two figures can be compared.
BENCHMARK(BM_VectorizeImageIntoCell)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: potrace on the image's threshold, written as a PBM file.
void BM_PotraceTracesThreshold(benchmark::State& state)
{
    const int width = int(state.range(0));
    const int height = width * 3 / 4;
    QTemporaryDir folder;
    const QString pbm = folder.filePath(QStringLiteral("ink.pbm"));
    {
        // The inner scope closes the file, and so flushes it, before potrace opens it.
        QFile file(pbm);
        file.open(QIODevice::WriteOnly);
        file.write(QStringLiteral("P4\n%1 %2\n").arg(width).arg(height).toLatin1());
        // Binary PBM packs eight pixels into a byte, leftmost in the highest bit, with 1 as black
        // and each row padded to a whole byte. A width of 400 takes 50 bytes, and pixel 10 sets
        // bit 0x20 of byte 1.
        QByteArray row(qsizetype((width + 7) / 8), '\0');
        for (int y = 0; y < height; ++y) {
            // The buffer is reused, so the bits of the previous row have to be cleared first.
            row.fill('\0');
            for (int x = 0; x < width; ++x)
                if (VectorizeBenchInk(x, y, width))
                    row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
            file.write(row);
        }
    }
    for (auto _ : state) {
        // The time includes starting the process, reading the PBM and writing the SVG.
        QProcess potrace;
        potrace.start(QStringLiteral("potrace"),
                      {"-s", pbm, "-o", folder.filePath(QStringLiteral("ink.svg"))});
        // The limit is ten minutes, since the default of 30 seconds might cut off the large image.
        potrace.waitForFinished(600000);
        if (potrace.exitCode() != 0) {
            state.SkipWithError("potrace failed");
            break;
        }
    }
    // Same count as in the import benchmark, 120,000 pixels for width 400.
    state.counters["pixels"] = double(width) * height;
}
BENCHMARK(BM_PotraceTracesThreshold)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return UI_RunWidgetBenchmarks(argc, argv);
}
