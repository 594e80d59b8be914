// Uploading a large RGBA bitmap to OpenGL as tiled textures (recorded into a
// canvas object, as a texture shader does), at two texture size limits:
// the driver's own (capped at 2048) and the conservative 256. Needs an X
// server (the test command runs it under a virtual one).

#include "BM_PixelMap.h"
#include "GLTestDriver.h"
#include "PL_Window.h"
#include "PR_Preferences.h"
#include "VS_CanvasGLQt.h"
#include "VS_CanvasObj.h"
#include "VS_GLContextSetup.h"

#include <QApplication>
#include <QOpenGLWidget>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

VS_CanvasGLQt* g_canvas = nullptr;

void BM_UploadRgbaBitmap(benchmark::State& state)
{
    auto const side = static_cast<unsigned>(state.range(0));
    int const textureSize = static_cast<int>(state.range(1));
    BM_PixelMap<BM_PixelRgba32> image(side, side);
    for (unsigned y = 0; y < side; y += 7)
        image.SetPixelAt(y % side, y, BM_PixelRgba32{200, 100, 50, 255});
    VS_CanvasObjBuilder& b = g_canvas->GetBuilder();
    for (auto _ : state) {
        b.Begin(true);
        g_canvas->AddBitmapImpl(image, textureSize);
        std::unique_ptr<VS_CanvasObj> const recorded(b.End());
        benchmark::DoNotOptimize(recorded.get());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(side) * side * 4);
}
// The first instance is the quick check the test command runs.
BENCHMARK(BM_UploadRgbaBitmap)
    ->Args({1024, 256})
    ->Args({8192, 2048})
    ->Args({8192, 256})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Flags before the application object, which sets the process locale.
    benchmark::Initialize(&argc, argv);
    if (!gltest::HasDisplay())
        return 1;
    VS_GLContextSetup::PrepareApplication(0);
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The limit is the benchmark's argument, not the conservative default.
    PR_Preferences::GetInstance().m_conservativeTextureManagement = false;
    QOpenGLWidget widget;
    {
        // The GL driver keeps blocks of its one-time set-up for the life of
        // the process and is unloaded before the leak check can name them.
#if defined(__SANITIZE_ADDRESS__)
        __lsan::ScopedDisabler untracked;
#endif
        widget.resize(64, 64);
        widget.show();
        if (!QTest::qWaitForWindowExposed(&widget) || !widget.context())
            return 1;
        widget.makeCurrent();
    }
    VS_CanvasGLQt canvas;
    canvas.Create(PL_Window(&widget));
    canvas.SetWindowPos(0, 0, 64, 64);
    g_canvas = &canvas;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_canvas = nullptr;
    return 0;
}
