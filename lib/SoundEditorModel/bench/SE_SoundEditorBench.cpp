// The sound editor's waveform drawing of a stereo clip (1 or 10 minutes)
// into 4000 pixels zoomed out (12 pixels a second) and in (960), beside a
// plain QPainter loop drawing the same min/max strokes; and the clip drag's
// span layout and the model's move of 50 or 500 clips.

#include "AS_DopeSheetSoundCell.h"
#include "MMX_SoundBuffer.h"
#include "PL_DeviceContext.h"
#include "SE_SoundLevelDlgData.h"
#include "SpanLayout.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

constexpr int kBenchWidth = 4000;
// The height splits into two bands of 50 pixels: QPainterMinMax centres them at 25 and 75, and a
// signed 8-bit value scaled by 100/512 reaches at most 25 pixels from its centre, so neither band
// runs into the other.
constexpr int kBenchHeight = 100;

// A stereo sound of the minutes with a waveform in memory that varies.
UT_SharedPtr<MMX_SoundData> BenchSound(int minutes)
{
    UT_SharedPtr<MMX_SoundData> sound(new MMX_SoundData);
    MMX_SoundData::SoundFormat format;
    format.sampleRate = 44100;
    format.sampleSize = 16;
    format.channels = 2;
    format.duration = 60.0f * static_cast<float>(minutes);
    format.sampleCount = static_cast<unsigned int>(44100 * 60 * minutes);
    sound->SetSoundFormat(format);
    // 1500 entries stand for one second, so a minute takes 90000; QPainterMinMax divides by the
    // same 1500, and the two must change together.
    auto* wave = new MMX_SoundData::WaveForm(static_cast<std::size_t>(1500 * 60 * minutes));
    // The subtraction is unsigned and wraps, and the cast to char brings it back into range: entry
    // 0 becomes -100 and -90, entry 1 becomes -93 and -77.
    for (std::size_t i = 0; i < wave->size(); ++i)
        (*wave)[i] = {static_cast<char>((i * 7) % 200 - 100), static_cast<char>((i * 13) % 180 - 90)};
    sound->SetWFFData(wave);
    return sound;
}

struct BenchClips
{
    std::vector<AS_DopeSheetSoundCell> cells;
    bool streamed = false;
    // MMX_SoundBuffer::Create hands out raw pointers and this body releases them, one per cell.
    // The benchmarks declare the clips before the model, so the model is already destroyed when
    // this runs.
    ~BenchClips()
    {
        for (AS_DopeSheetSoundCell& cell : cells)
            delete cell.GetSoundBuffer();
    }
};

// The sound and the model are built once, before the timed loop. Zoom 0 gives 12 pixels a second
// and zoom 1 gives 960, so 4000 pixels span about 333 seconds or about 4.2.
void DrawWaveAtZoom(benchmark::State& state, float zoom)
{
    BenchClips clips;
    clips.cells.emplace_back(MMX_SoundBuffer::Create(BenchSound(static_cast<int>(state.range(0))), 24));
    SE_SoundLevelDlgData model(clips.cells, clips.streamed, 24, 0);
    model.SetZoomFactor(zoom);
    QImage image(kBenchWidth, kBenchHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        // The fill is inside the timed loop here and in QPainterMinMax, so both results carry the
        // same extra cost.
        image.fill(Qt::white);
        QPainter painter(&image);
        PL_DeviceContext dc(&painter);
        model.DrawWave(0, dc, model.GetPixelPerSecond(), UT_Point(0, 0), UT_Size(kBenchWidth, kBenchHeight),
                       0.0f, -1.0f, 0x0000FF, false);
    }
    benchmark::DoNotOptimize(image.bits());
}

void BM_DrawWaveZoomedOut(benchmark::State& state)
{
    DrawWaveAtZoom(state, 0.0f);
}
// One minute covers 720 pixels at this zoom and ten minutes would cover 7200, so just the longer
// clip fills the image.
BENCHMARK(BM_DrawWaveZoomedOut)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_DrawWaveZoomedIn(benchmark::State& state)
{
    DrawWaveAtZoom(state, 1.0f);
}
BENCHMARK(BM_DrawWaveZoomedIn)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The same strokes drawn straight with QPainter: per column the range of its
// entries, both bands, from the same waveform.
void QPainterMinMax(benchmark::State& state, float pixelsPerSecond)
{
    const UT_SharedPtr<MMX_SoundData> sound = BenchSound(static_cast<int>(state.range(0)));
    const MMX_SoundData::WaveForm& wave = *sound->GetWaveForm();
    // Pixels per waveform entry: 12 / 1500 = 0.008 puts 125 entries in a column, 960 / 1500 = 0.64
    // one or two. A step below 1 leaves no column without an entry.
    const double step = pixelsPerSecond / 1500.0;
    QImage image(kBenchWidth, kBenchHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QColor(255, 0, 0));
        for (const bool left : {true, false}) {
            const int centre = left ? kBenchHeight / 4 : 3 * (kBenchHeight / 4);
            const double scale = kBenchHeight / 512.0;
            double x = 0.0;
            std::size_t i = 0;
            QPoint last(0, centre);
            while (i < wave.size() && x < kBenchWidth) {
                const int column = static_cast<int>(x);
                // Starting from the opposite ends of the signed 8-bit range lets the first entry
                // of the column replace both.
                int least = 127;
                int most = -128;
                // The first test holds on entry, because column was just taken from x, so each
                // round uses up at least one entry and the outer loop ends.
                while (i < wave.size() && static_cast<int>(x) == column) {
                    // Whether plain char is signed depends on the platform; the cast makes -100
                    // read as -100 everywhere.
                    const int v = static_cast<signed char>(left ? wave[i].first : wave[i].second);
                    least = std::min(least, v);
                    most = std::max(most, v);
                    x += step;
                    ++i;
                }
                const QPoint low(column, centre + static_cast<int>(scale * least));
                // This stroke joins the previous column's most to this column's least, and the
                // next one spans the column's own range, so the wave has no gaps.
                painter.drawLine(last, low);
                painter.drawLine(low, QPoint(column, centre + static_cast<int>(scale * most)));
                last = QPoint(column, centre + static_cast<int>(scale * most));
            }
        }
    }
    benchmark::DoNotOptimize(image.bits());
}

void BM_QPainterMinMaxZoomedOut(benchmark::State& state)
{
    QPainterMinMax(state, 12.0f);
}
BENCHMARK(BM_QPainterMinMaxZoomedOut)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_QPainterMinMaxZoomedIn(benchmark::State& state)
{
    QPainterMinMax(state, 960.0f);
}
BENCHMARK(BM_QPainterMinMaxZoomedIn)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Clips of 10 frames every 20; the dragged one dropped across the middle ones.
void BM_ArrangeSpan(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    SpanLayout::Spans others;
    for (int i = 0; i < count; ++i)
        others.push_back({20 * i, 10});
    for (auto _ : state) {
        // ArrangeSpan rewrites both arguments, so each pass needs fresh ones; a second pass on the
        // result would find nothing left to push. The copy is part of the time.
        SpanLayout::Spans spans = others;
        // With 50 clips this span covers 505 to 545 and overlaps those at 500, 520 and 540; with
        // 500 clips it also meets three, from 5000 on.
        SpanLayout::Span dragged{10 * count + 5, 40};
        SpanLayout::ArrangeSpan(spans, dragged);
        benchmark::DoNotOptimize(dragged);
    }
}
BENCHMARK(BM_ArrangeSpan)->Arg(50)->Arg(500);

// Every clip one frame later, then back.
void BM_MoveSounds(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const UT_SharedPtr<MMX_SoundData> sound = BenchSound(1);
    BenchClips clips;
    for (int i = 0; i < count; ++i) {
        MMX_SoundBufferDesc desc;
        desc.start = static_cast<std::uint32_t>(20 * i + 1);
        desc.stop = desc.start + 10;
        desc.out = 1.0f;
        clips.cells.emplace_back(MMX_SoundBuffer::Create(sound, desc));
    }
    SE_SoundLevelDlgData model(clips.cells, clips.streamed, 24, 0);
    std::map<int, long> later;
    std::map<int, long> back;
    for (int i = 0; i < count; ++i) {
        later[i] = 20L * i + 2;
        back[i] = 20L * i + 1;
    }
    // Two moves a pass bring the clips back, so each pass does the same work; repeating one map
    // would soon ask for the places the clips already have.
    for (auto _ : state) {
        model.MoveSounds(later);
        model.MoveSounds(back);
    }
    // Start frame 1 is where the first clip began, so a refused way back shows up as a failed run
    // instead of a misleading time.
    if (model.GetStartFrame(0) != 1)
        state.SkipWithError("the clips did not come back");
}
BENCHMARK(BM_MoveSounds)->Arg(50)->Arg(500);

} // namespace
