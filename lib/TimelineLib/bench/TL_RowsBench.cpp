// The frame-type cursors of a peg's children walked over the timeline's
// frames, and a sound row's waveform drawn over 1,600 pixels beside QPainter
// drawing one line per pair of the same waveform.

#include "C3DFunctionPoint.h"
#include "CCatmullCurve.h"
#include "CInterpolation.h"
#include "TL_BenchApplication.h"
#include "TL_FrameTypeCursor.h"
#include "TL_GraphicToolbox.h"
#include "TL_SoundLayer.h"

#include <QImage>
#include <QLine>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// With the ranges used below, kKeys gives a step of 20 frames between keys at 1,000 frames and of
// 320 at 16,000.
constexpr int kPegs = 20;
constexpr int kKeys = 50;
constexpr int kPixels = 1600;
constexpr int kPairsPerSecond = 1500;

// One peg's five functions: its motion path and four functions, each with
// its keys spread over the frames, every fifth starting a constant segment.
struct PegFunctions
{
    std::unique_ptr<CCatmullCurve> path = std::make_unique<CCatmullCurve>(C3DPoint(), nullptr);
    std::vector<std::unique_ptr<CInterpolation>> functions;

    // Key k lands on k * step + offset % step, so the keys rise in order and each stays inside its
    // own step. At 1,000 frames the peg with offset 3 has path keys on 3, 23 and so on up to 983,
    // and its third function starts at 5.
    PegFunctions(int frames, int offset)
    {
        // The lower bound of 1 matters below 50 frames, where the division gives 0 and the
        // remainder by step would be undefined.
        const int step = std::max(frames / kKeys, 1);
        for (int k = 0; k < kKeys; ++k) {
            auto* point = new C3DFunctionPoint(true, k % 3 != 1);
            point->SetFrame(k * step + offset % step);
            path->GetPointList().push_back(point);
        }
        for (int f = 0; f < 4; ++f) {
            auto function = std::make_unique<CInterpolation>();
            for (int k = 0; k < kKeys; ++k)
                function->AddPoint(false, k % 5 == 0, k * step + (offset + f) % step, k, false);
            functions.push_back(std::move(function));
        }
    }
};

void BM_ChildPegFrameTypes(benchmark::State& state)
{
    const int frames = int(state.range(0));
    // The cursors below take raw pointers to these functions, so the pegs must outlive them. A
    // vector that grows moves only the unique_ptrs, and the functions stay at the same address.
    std::vector<PegFunctions> pegs;
    for (int p = 0; p < kPegs; ++p)
        pegs.emplace_back(frames, p);
    for (auto _ : state) {
        // A cursor keeps its own position, as NextSymbol takes no frame. Each iteration therefore
        // builds new ones, and their construction is part of the measured time.
        std::vector<TL_FrameTypeCursor3D> paths;
        std::vector<TL_FrameTypeCursor2D> functions;
        for (PegFunctions& peg : pegs) {
            paths.emplace_back(peg.path.get(), 0);
            for (auto& function : peg.functions)
                functions.emplace_back(function.get(), 0);
        }
        int keys = 0;
        for (int frame = 0; frame < frames; ++frame) {
            bool key = false;
            // NextSymbol stands left of the || so that it runs for every cursor on every frame.
            // With key first, a key already found would skip the call and leave the remaining
            // cursors a frame behind.
            for (TL_FrameTypeCursor3D& cursor : paths)
                key = cursor.NextSymbol() == TL_PegSymbol::eKeyFrame || key;
            for (TL_FrameTypeCursor2D& cursor : functions)
                key = cursor.NextSymbol() == TL_PegSymbol::eKeyFrame || key;
            // Adds at most one a frame, however many cursors report a key there. At 1,000 frames
            // the 20 path offsets put a point on every frame, while at 16,000 the points take up
            // only the first 23 of each 320 frames.
            keys += key;
        }
        benchmark::DoNotOptimize(keys);
    }
    // Counts cursor steps: 20 pegs with 5 functions make 100 a frame, or 100,000 an iteration at
    // 1,000 frames.
    state.SetItemsProcessed(state.iterations() * frames * kPegs * 5);
}
BENCHMARK(BM_ChildPegFrameTypes)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

// Two multiplied sines give a wave that swells and fades. One minute makes 90,000 pairs and ten
// make 900,000.
AS_SoundLevel::WaveForm Waveform(int minutes)
{
    AS_SoundLevel::WaveForm pairs;
    const int count = minutes * 60 * kPairsPerSecond;
    pairs.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        // The factor 120 keeps both stored values within a signed char: a value of 100 is stored
        // as -100 and 50.
        const int value = int(120 * std::sin(i * 0.01) * std::sin(i * 0.0007));
        pairs.emplace_back(char(-value), char(value / 2));
    }
    return pairs;
}

void BM_SoundRowWaveform(benchmark::State& state)
{
    TL_NeedBenchApplication();
    const AS_SoundLevel::WaveForm pairs = Waveform(int(state.range(0)));
    QImage image(kPixels, 19, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        // The toolbox uses the painter's address and is declared after it, so it is destroyed
        // first in each iteration.
        TL_GraphicToolbox toolbox(&painter, nullptr);
        TL_SoundLayer::DrawWaveform(&toolbox, 0, 0, kPixels, pairs, 400, 800);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(pairs.size()));
}
BENCHMARK(BM_SoundRowWaveform)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_QPainterWaveformLines(benchmark::State& state)
{
    TL_NeedBenchApplication();
    const AS_SoundLevel::WaveForm pairs = Waveform(int(state.range(0)));
    QImage image(kPixels, 19, QImage::Format_RGB32);
    // One line a pair, from its first value to its second, spread over the
    // same pixels.
    std::vector<QLine> lines;
    // The lines are worked out before the timed loop, so that only their drawing is measured.
    lines.reserve(pairs.size());
    // For one minute this is 1600 / 90000, about 0.018 pixels, so some 56 lines fall on each pixel
    // column.
    const double step = double(kPixels) / double(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const int x = int(i * step);
        // Row 9 is the middle of the 19-pixel image. A pair of -120 and 60 gives a line from 17 to
        // 5, since the integer divisions yield -8 and 4.
        lines.emplace_back(x, 9 - pairs[i].first * 9 / 128, x, 9 - pairs[i].second * 9 / 128);
    }
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.drawLines(lines.data(), int(lines.size()));
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(pairs.size()));
}
BENCHMARK(BM_QPainterWaveformLines)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
