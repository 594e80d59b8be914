// The movie player's reader on a 2-second movie of 24 frames per second made
// by ffmpeg in the exporter's codec (QuickTime Animation), 160 x 120 or
// 1920 x 1080: opening and indexing it, stepping through every frame in
// order, stepping back from the end (each step a seek), and painting a
// decoded frame scaled into a 960 x 540 view as the player does.

#include "MMX_Movie.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

namespace {

// One file per height for the whole run; empty when ffmpeg made none.
QString MovieOfHeight(int height)
{
    static QTemporaryDir folder;
    static std::map<int, QString> files;
    auto found = files.find(height);
    if (found != files.end())
        return found->second;
    const int width = height * 16 / 9 / 2 * 2;
    const QString path = folder.filePath(QString("movie-%1.mov").arg(height));
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                            QString("testsrc=size=%1x%2:rate=24:duration=2").arg(width).arg(height), "-c:v",
                            "qtrle", path});
    ffmpeg.waitForFinished(-1);
    const QString made = ffmpeg.exitCode() == 0 ? path : QString();
    files[height] = made;
    return made;
}

bool MovieReady(benchmark::State& state, const QString& path)
{
    if (path.isEmpty())
        state.SkipWithError("ffmpeg made no movie");
    return !path.isEmpty();
}

void BM_MovieOpenAndIndex(benchmark::State& state)
{
    const QString path = MovieOfHeight(int(state.range(0)));
    if (!MovieReady(state, path))
        return;
    for (auto _ : state) {
        MMX_Movie movie(path);
        benchmark::DoNotOptimize(movie.GetFrameCount());
    }
}
BENCHMARK(BM_MovieOpenAndIndex)->Arg(120)->Arg(1080)->Unit(benchmark::kMillisecond);

void BM_MovieStepForward(benchmark::State& state)
{
    const QString path = MovieOfHeight(int(state.range(0)));
    if (!MovieReady(state, path))
        return;
    MMX_Movie movie(path);
    for (auto _ : state) {
        for (int i = 0; i < movie.GetFrameCount(); ++i)
            benchmark::DoNotOptimize(movie.Frame(i).constBits());
        // Back to the start outside the measure of the next pass's first step.
        state.PauseTiming();
        movie.Frame(movie.GetFrameCount() / 2);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * movie.GetFrameCount());
}
BENCHMARK(BM_MovieStepForward)->Arg(120)->Arg(1080)->Unit(benchmark::kMillisecond);

void BM_MovieStepBackward(benchmark::State& state)
{
    const QString path = MovieOfHeight(int(state.range(0)));
    if (!MovieReady(state, path))
        return;
    MMX_Movie movie(path);
    const int steps = std::min(12, movie.GetFrameCount());
    for (auto _ : state) {
        for (int i = movie.GetFrameCount() - 1; i >= movie.GetFrameCount() - steps; --i)
            benchmark::DoNotOptimize(movie.Frame(i).constBits());
    }
    state.SetItemsProcessed(state.iterations() * steps);
}
BENCHMARK(BM_MovieStepBackward)->Arg(120)->Arg(1080)->Unit(benchmark::kMillisecond);

void BM_MoviePaintFrame(benchmark::State& state)
{
    const QString path = MovieOfHeight(int(state.range(0)));
    if (!MovieReady(state, path))
        return;
    MMX_Movie movie(path);
    const QImage& frame = movie.Frame(0);
    QImage view(960, 540, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&view);
        painter.fillRect(view.rect(), Qt::white);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(view.rect(), frame);
        painter.end();
        benchmark::DoNotOptimize(view.constBits());
    }
}
BENCHMARK(BM_MoviePaintFrame)->Arg(120)->Arg(1080)->Unit(benchmark::kMillisecond);

} // namespace
