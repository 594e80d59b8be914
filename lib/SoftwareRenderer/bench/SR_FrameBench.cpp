// One frame of 1,000 filled polygons (a third solid, a third gradient, a
// third textured) and 1,000 stroked polylines at 1920 x 1080, drawn by the
// software renderer, by QPainter's raster engine (ARGB32 premultiplied) and
// by Cairo from the same flattened paths, with antialiasing on and off
// (SR_FrameScene.h; the tests compare the three frames). Counters: rows per
// second. The smallest size (a tenth of the frame and of the objects) is what
// the test run executes.

#include "SR_FrameScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

using namespace srframe;

namespace {

// With CELVANE_SR_FRAME_DUMP set to a folder, the renderer's last frame of
// each size is written there raw, so that two builds' frames can be
// compared byte for byte.
void DumpFrame(BM_PixelMap<BM_PixelBgra32> const& target, int width, int height, bool antialias)
{
    char const* folder = std::getenv("CELVANE_SR_FRAME_DUMP");
    if (!folder || !*folder)
        return;
    std::string const name = std::string(folder) + "/frame_" + std::to_string(width) + "x" +
                             std::to_string(height) + (antialias ? "_aa" : "_aliased") + ".raw";
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<char const*>(target.GetBuffer()), std::streamsize(width) * height * 4);
}

void SoftwareRenderer(benchmark::State& state)
{
    Scene const scene = MakeScene(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    bool const antialias = state.range(3) != 0;
    auto texture = MakeTexture();
    BM_PixelMap<BM_PixelBgra32> target(scene.width, scene.height);
    SR_TextureManager textures;
    // Kept between frames, as the renderer keeps its own.
    SR_RasterBuffers buffers;
    for (auto _ : state) {
        DrawSoftware(scene, antialias, *texture, textures, buffers, target);
        benchmark::DoNotOptimize(target.GetBuffer());
    }
    DumpFrame(target, scene.width, scene.height, antialias);
    state.counters["rows/s"] =
        benchmark::Counter(double(scene.height) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void QPainterRaster(benchmark::State& state)
{
    Scene const scene = MakeScene(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    bool const antialias = state.range(3) != 0;
    QImage const texture = QTexture();
    QImage target(scene.width, scene.height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        DrawQPainter(scene, antialias, texture, target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(scene.height) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void Cairo(benchmark::State& state)
{
    Scene const scene = MakeScene(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    bool const antialias = state.range(3) != 0;
    CairoTexture const texture;
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scene.width, scene.height);
    for (auto _ : state) {
        DrawCairo(scene, antialias, texture, target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
    }
    cairo_surface_destroy(target);
    state.counters["rows/s"] =
        benchmark::Counter(double(scene.height) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Width, height, objects of each kind, antialiasing.
void Sizes(benchmark::internal::Benchmark* b)
{
    for (int antialias : {1, 0}) {
        b->Args({192, 108, 100, antialias});
        b->Args({960, 540, 500, antialias});
        b->Args({1920, 1080, 1000, antialias});
    }
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(SoftwareRenderer)->Apply(Sizes);
BENCHMARK(QPainterRaster)->Apply(Sizes);
BENCHMARK(Cairo)->Apply(Sizes);
