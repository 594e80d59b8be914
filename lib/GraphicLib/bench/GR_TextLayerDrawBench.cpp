// Text layers on the canvas: 10 text blocks of 100 and 1,000 characters (70
// for the quick check, past one return) drawn at 10 zoom steps, after an edit
// dropped their caches. The glyph drawing of a block is built once and a
// canvas object once per zoom step ("builds").

#include "../tests/GR_TestFonts.h"
#include "CGraphicOps.h"
#include "CountingCanvas.h"
#include "GR_TextLayer.h"
#include "UT_Link.h"
#include "VS_Canvas.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Words of varied glyphs, a return every 60 characters.
UT_String Words(int characters)
{
    std::u16string text;
    for (int i = 0; i < characters; ++i)
        text.push_back(i % 60 == 59 ? char16_t(GR_TextLayer::usEol)
                       : i % 7 == 6 ? u' '
                                    : char16_t(u'a' + i % 26));
    return UT_String(text);
}

void BM_DrawTextBlocksAtTenZooms(benchmark::State& state)
{
    GR_TestFonts fonts{GR_TestFonts::Options{.advanceStep = 7, .clockwise = true}};
    UT_Link<const GR_TextFontAccess>::Scope const installed(&fonts);
    std::vector<std::unique_ptr<GR_TextLayer>> blocks;
    for (int b = 0; b < 10; ++b) {
        blocks.push_back(std::make_unique<GR_TextLayer>());
        blocks.back()->insertString(Words(static_cast<int>(state.range(0))));
        blocks.back()->translate(GR_Vector2d(0, -20000.0 * b));
    }
    CountingCanvas canvas;
    CGraphicOps ops(CGraphicOps::DefaultRenderer());
    ops.SetVisualCanvas(&canvas);
    double builds = 0.0;
    for (auto _ : state) {
        for (auto& block : blocks)
            block->SetDirty(); // as after an edit
        for (int step = 0; step < 10; ++step) {
            VS_Matrix m = VS_Matrix::CreateIdentity();
            float const scale = static_cast<float>(0.0005 * std::pow(2.0, step / 2.0));
            m.Scale(scale, scale, 1.0f);
            ops.SetViewMatrix(m);
            for (auto& block : blocks) {
                std::size_t const before =
                    block->canvasObjectCache().size() + (block->getDrawingCache() ? 1 : 0);
                block->Draw(ops);
                builds += static_cast<double>(block->canvasObjectCache().size() +
                                              (block->getDrawingCache() ? 1 : 0) - before);
            }
        }
    }
    state.counters["builds"] = benchmark::Counter(builds, benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(canvas.vertices);
}
BENCHMARK(BM_DrawTextBlocksAtTenZooms)->Arg(70)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
