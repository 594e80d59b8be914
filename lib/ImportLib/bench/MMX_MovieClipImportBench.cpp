// Importing 1080p movies (H.264, 24 pictures a second, made by ffmpeg) as a
// bitmap element at 24 frames a second, beside ffmpeg itself decoding the
// same movie to RGBA pictures it throws away. Pictures: 24 and 240, a second
// and ten (a minute would put some 9 GB of pictures into the project); 6 for
// the quick check. Each import is
// undone outside the timing.

#include "UI_WidgetBenchmarkMain.h"

#include "AS_CellIteratorObservable.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "IM_ScratchProject.h"
#include "MMX_MovieClipImportCommand.h"
#include "PL_FileSpec.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// One movie per length, made once for the program's run.
QString BenchMovie(int frames)
{
    static QTemporaryDir folder;
    static std::map<int, QString> made;
    if (auto found = made.find(frames); found != made.end())
        return found->second;
    const QString path = folder.filePath(QStringLiteral("hd%1.mp4").arg(frames));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                  QStringLiteral("testsrc2=size=1920x1080:rate=24"), "-frames:v", QString::number(frames),
                  "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", path});
    ffmpeg.waitForFinished(600000);
    made[frames] = ffmpeg.exitCode() == 0 ? path : QString();
    return made[frames];
}

void BM_ImportMovieClip1080p(benchmark::State& state)
{
    const QString movie = BenchMovie(int(state.range(0)));
    if (movie.isEmpty()) {
        state.SkipWithError("ffmpeg made no movie");
        return;
    }
    CAnimationSetObj project;
    IM_MakeScratchProject(project);
    CDopeSheetObj* scene = project.GetCurrentDopeSheet();
    for (auto _ : state) {
        MMX_MovieClipImportCommand import(PL_FileSpec(UT_String(movie)), UT_String("clip"), 24, 0.0f, *scene,
                                          &project, nullptr);
        std::unique_ptr<UT_Command> reverse(import.Execute());
        if (!reverse) {
            state.SkipWithError("the movie was not imported");
            break;
        }
        state.PauseTiming();
        std::unique_ptr<UT_Command> redo(reverse->Execute());
        redo.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = double(state.range(0));
    CAnimationSetObj::MakeCurrent(nullptr);
}
BENCHMARK(BM_ImportMovieClip1080p)
    ->Arg(6)
    ->Arg(24)
    ->Arg(240)
    ->ArgName("frames")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The peer: ffmpeg decoding the movie and converting each picture to RGBA.
void BM_FFmpegDecodes1080p(benchmark::State& state)
{
    const QString movie = BenchMovie(int(state.range(0)));
    if (movie.isEmpty()) {
        state.SkipWithError("ffmpeg made no movie");
        return;
    }
    for (auto _ : state) {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-nostdin", "-v", "error", "-i", movie, "-pix_fmt", "rgba", "-f", "null", "-"});
        ffmpeg.waitForFinished(600000);
        if (ffmpeg.exitCode() != 0) {
            state.SkipWithError("ffmpeg failed");
            break;
        }
    }
    state.counters["frames"] = double(state.range(0));
}
BENCHMARK(BM_FFmpegDecodes1080p)
    ->Arg(6)
    ->Arg(24)
    ->Arg(240)
    ->ArgName("frames")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return UI_RunWidgetBenchmarks(argc, argv);
}
