// Laying out text over the installed fonts, and tracing glyph outlines.

#include "FM_QtFontService.h"
#include "FM_TextFontAccess.h"
#include "FM_VectorGlyphSized.h"
#include "FontManager.h"
#include "FontManagerWrap.h"
#include "GR_TextFontAccess.h"
#include "GR_TextGlyphSink.h"
#include "GR_TextLayer.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

// Built on the first call and then shared by both benchmarks. Qt keeps references to argc and argv
// for as long as the application lives, so these are static as well.
QGuiApplication& application()
{
    // This must come before the application is constructed, because the platform plugin is chosen
    // there. A platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "FM_TextBench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

// A name that is not listed gives 0, so the benchmark then runs with the first font of the list.
unsigned int fontIndex(char const* name)
{
    FontManager::FontList const* fonts = nullptr;
    FontManager::getAvailableFonts(fonts);
    for (std::size_t i = 0; i < fonts->size(); ++i)
        if ((*fonts)[i].first == UT_String(name))
            return static_cast<unsigned int>(i);
    return 0;
}

struct CountingSink : GR_TextGlyphSink
{
    void AddGlyphStroke(GR_BezierPath2d const& path, long long) override { points += path.GetNumPoints(); }
    std::size_t points = 0;
};

// 10,000 characters in runs of 50 that change weight, slant, size, font and colour.
// Runs of 50 characters in varied formats (argument: their count; 200 for
// real runs, 20 first for the quick check).
void BM_LayOutMixedFormats(benchmark::State& state)
{
    application();
    FM_TextFontAccess access;
    // Declared after access, so the link is taken down before the object it points to.
    UT_Link<const GR_TextFontAccess>::Scope link(&access);
    unsigned int const fonts[2] = {fontIndex("DejaVu Sans"), fontIndex("DejaVu Serif")};
    GR_TextLayer layer;
    layer.setFixedWidth(true);
    layer.setTextWidth(4000);
    layer.setAlignment(GR_TextLayer::alignJustify);
    UT_String const words("The quick brown fox jumps over the lazy dog. ");
    // The periods differ, so neighbouring runs never share a format. Run 7, for example, is bold,
    // italic, size 30, in the second font and colour 0.
    for (int run = 0; run < state.range(0); ++run) {
        layer.setBold(run % 2 == 1);
        layer.setItalic(run % 3 == 1);
        layer.setSize(static_cast<std::uint32_t>(18 + run % 5 * 6));
        layer.setFont(fonts[run % 2]);
        layer.setFillColor(run % 7);
        // The sentence has 45 characters, so a run wraps round it, and each run starts one
        // character later.
        for (int i = 0; i < 50; ++i)
            layer.insertCharacter(
                static_cast<unsigned short>(words[static_cast<std::size_t>(run + i) % words.size()]));
    }
    // The text is already in the layer; only buildLayer is timed.
    for (auto _ : state) {
        CountingSink sink;
        bool const built = layer.buildLayer(sink, nullptr);
        benchmark::DoNotOptimize(built);
        benchmark::DoNotOptimize(sink.points);
    }
    state.SetItemsProcessed(state.iterations() * layer.getCharCount());
}
BENCHMARK(BM_LayOutMixedFormats)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

// 1,000 glyphs (argument; 100 first for the quick check) traced at a size not
// seen before, so that no cache answers.
void BM_TraceOutlines(benchmark::State& state)
{
    application();
    FontManagerWrap wrap(std::make_unique<FM_QtFontService>());
    wrap.loadSystemFonts();
    auto const glyphs = static_cast<unsigned short>(state.range(0));
    float size = 72.0f;
    for (auto _ : state) {
        // Steps of a half are exact in a float, so each iteration asks for a new size: 72.5, 73,
        // 73.5.
        size += 0.5f;
        // With 100 glyphs this covers 0x21 to 0x84.
        for (unsigned short ch = 0x21; ch < 0x21 + glyphs; ++ch) {
            FM_VectorGlyphSized const* glyph = nullptr;
            int const error =
                wrap.getVectorGlyphSized(UT_String("DejaVu Sans"), FontManager::Regular, ch, size, glyph);
            benchmark::DoNotOptimize(error);
        }
    }
    state.SetItemsProcessed(state.iterations() * glyphs);
}
BENCHMARK(BM_TraceOutlines)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
