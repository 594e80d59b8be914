// Reading an Illustrator file through the scanner, the parser and the making
// of its drawing: 200 paths (about 100 KB), and 20,000 paths of ten curve
// pieces each (about 10 MB). Each import is undone outside the timing.

#include "UI_WidgetBenchmarkMain.h"

#include "AS_CellIteratorObservable.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_CreateLevelCommand.h"
#include "IM_IllustratorAi.h"
#include "IM_ScratchProject.h"
#include "PL_FileSpec.h"
#include "UT_UndoRedoManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A number as Illustrator writes it, whatever the locale of the process.
std::string BenchAiNumber(double value)
{
    // QString::number formats in the C locale, so the decimal separator is a point; three decimals
    // are written.
    return QString::number(value, 'f', 3).toStdString();
}

// Paths side by side on a grid, so that none crosses another.
std::string BenchIllustratorFile(int paths)
{
    // The prologue opens one layer and sets the stroke colour and a width of 1 before the first
    // path.
    std::string out = "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator(R) 8.0\n%%EndSetup\n%AI5_BeginLayer\n"
                      "1 1 1 1 0 0 0 79 128 255 Lb\n(Layer 1) Ln\n0 0 0 1 K\n1 w\n";
    // Each path has a square of 10 units, 200 to a row: path 205 starts at (50, 10), and 20,000
    // paths fill 100 rows.
    for (int p = 0; p < paths; ++p) {
        const double x = (p % 200) * 10.0;
        const double y = (p / 200) * 10.0;
        out += BenchAiNumber(x) + " " + BenchAiNumber(y) + " m\n";
        // Each piece advances 0.4 units, so ten of them span 4 and stay inside the square. Its end
        // alternates between heights 3.0 and 0.5; the first piece has controls (0.2, 1) and (0.3,
        // 2) and ends at (0.4, 3), relative to the start of the path.
        for (int k = 1; k <= 10; ++k) {
            const double t = k * 0.4;
            for (const double value :
                 {x + t - 0.2, y + 1.0, x + t - 0.1, y + 2.0, x + t, y + (k % 2 ? 3.0 : 0.5)})
                out += BenchAiNumber(value) + " ";
            out += "c\n";
        }
        // The path is stroked and left open.
        out += "S\n";
    }
    return out + "LB\n%AI5_EndLayer--\n%%PageTrailer\n%%Trailer\n";
}

void BM_ReadIllustratorFile(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.ai"));
    const std::string content = BenchIllustratorFile(static_cast<int>(state.range(0)));
    {
        // Closed at the end of this scope, so the whole content is on disk before the reader opens
        // it.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content.data(), static_cast<qint64>(content.size()));
    }
    CAnimationSetObj project;
    const AS_COVisIdx column = IM_MakeScratchProject(project);
    CDopeSheetObj* scene = project.GetCurrentDopeSheet();
    const std::vector<PL_FileSpec> files{PL_FileSpec(UT_String(path))};
    // Reading the file from disk is part of the measured time, while generating it is not.
    for (auto _ : state) {
        AS_CellIterator at(scene, scene->GetSPCompositionOrder());
        at.SetSelection(0, column, 0, column);
        at.SetCurrentPos(0, column);
        IM_IllustratorAi reader(at, files, &project);
        const int imported = reader.Import(true, nullptr, false);
        benchmark::DoNotOptimize(imported);
        // One file was given, so any count other than 1 means there is nothing valid to time.
        if (imported != 1) {
            state.SkipWithError("the file was not imported");
            break;
        }
        // Each pass must find the cell empty and the undo history short, or later iterations would
        // measure a growing project.
        state.PauseTiming();
        project.GetUndoRedoManager()->Undo();
        project.GetUndoRedoManager()->ClearAll();
        state.ResumeTiming();
    }
    // Gives the throughput in bytes of Illustrator text, which makes the small and large files
    // comparable.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(content.size()));
    state.counters["paths"] = static_cast<double>(state.range(0));
    // Done while the local project still exists, so that no pointer to it remains current
    // afterwards.
    CAnimationSetObj::MakeCurrent(nullptr);
}
BENCHMARK(BM_ReadIllustratorFile)->Arg(200)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return UI_RunWidgetBenchmarks(argc, argv);
}
