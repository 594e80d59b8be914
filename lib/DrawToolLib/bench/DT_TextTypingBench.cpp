// One key typed into a text block of 1,000 and 10,000 characters inside an
// open typing step: the engine copies the block, inserts into the copy and
// assigns it back, then publishes the format at the caret. Each iteration
// types a letter and takes it back with Backspace, so the block keeps its
// size; items are keys. The peer: the copy and assignment of the block
// alone, which the engine makes once per key.

#include "DT_BenchProject.h"
#include "DT_TextAccess.h"
#include "DT_VectorToolContext.h"
#include "GR_TestFonts.h"
#include "GR_TextLayer.h"

#include <benchmark/benchmark.h>

namespace {

// A block of count characters in lines of 60, current in the engine.
GR_TextLayer* LongBlock(DT_TextAccess& text, int count)
{
    text.CreateNewTextObject(GR_Point2d(0, 0), GR_Point2d(0, 0), false, nullptr, GR_Vector2d(0, 0));
    GR_TextLayer* layer = text.GetCurrentTextLayer();
    UT_String content;
    for (int i = 0; i < count; ++i)
        content.push_back(i % 60 == 59 ? GR_TextLayer::usEol : static_cast<char16_t>(u'a' + i % 26));
    layer->insertString(content);
    return layer;
}

void BM_KeyInLongBlock(benchmark::State& state)
{
    GR_TestFonts fonts;
    UT_Link<const GR_TextFontAccess>::Scope const installed(&fonts);
    DT_BenchProject bench;
    DT_VectorToolContext& context = bench.manager->GetVectorToolContext();
    context.LoadDrawingObj(nullptr);
    DT_TextAccess& text = context.GetCurrentTextAccess();
    LongBlock(text, static_cast<int>(state.range(0)));
    // The typing step is open from the first key on.
    text.ManageKeyboardInput(PL_Keyboard::Key(Qt::Key_A), UT_String(u"a"));
    for (auto _ : state) {
        text.ManageKeyboardInput(PL_Keyboard::Key(Qt::Key_B), UT_String(u"b"));
        text.ManageKeyboardInput(PL_Keyboard::Key(Qt::Key_Backspace), UT_String());
    }
    state.SetItemsProcessed(2 * state.iterations());
    text.SetCurrentTextLayer(nullptr);
    bench.manager.reset();
}
BENCHMARK(BM_KeyInLongBlock)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CopyAndAssignLongBlock(benchmark::State& state)
{
    GR_TestFonts fonts;
    UT_Link<const GR_TextFontAccess>::Scope const installed(&fonts);
    DT_BenchProject bench;
    DT_VectorToolContext& context = bench.manager->GetVectorToolContext();
    context.LoadDrawingObj(nullptr);
    DT_TextAccess& text = context.GetCurrentTextAccess();
    GR_TextLayer* layer = LongBlock(text, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        GR_TextLayer copy;
        copy = *layer;
        *layer = copy;
        benchmark::DoNotOptimize(layer);
    }
    state.SetItemsProcessed(state.iterations());
    text.SetCurrentTextLayer(nullptr);
    bench.manager.reset();
}
BENCHMARK(BM_CopyAndAssignLongBlock)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
