// Time per pen sample from the tablet event to the tool message: bursts of
// pen moves, each followed by the mouse move the toolkit makes from it, on a
// pen stroke in a shown editor, through the plain and the OpenGL carrier.
// Needs an X server (the test command runs it under a virtual one).
#include "XRV_CanvasTestKit.h"
#include "XRV_GLBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace {

void RunBurst(benchmark::State& state, bool openGL)
{
    if (!canvastest::UseBackEnd(openGL)) {
        state.SkipWithError("no back end");
        return;
    }
    canvastest::Editor editor;
    if (!editor.ShowAndPaint()) {
        state.SkipWithError("the editor never painted");
        return;
    }
    QWidget* carrier = editor.Carrier();
    canvastest::Pen pen;
    int const burst = static_cast<int>(state.range(0));
    pen.Send(carrier, QEvent::TabletPress, QPoint(1, 1), 0.5);
    for (auto _ : state) {
        for (int i = 0; i < burst; ++i)
            pen.Send(carrier, QEvent::TabletMove, QPoint(2 + i % 150, 2 + i % 100), 0.25 + (i % 3) * 0.25);
        state.PauseTiming();
        editor.manager.messages.clear();
        state.ResumeTiming();
    }
    pen.Send(carrier, QEvent::TabletRelease, QPoint(1, 1), 0.0);
    state.SetItemsProcessed(state.iterations() * burst);
}

void BM_TabletBurstPlainCarrier(benchmark::State& state)
{
    RunBurst(state, false);
}

void BM_TabletBurstGLCarrier(benchmark::State& state)
{
    RunBurst(state, true);
}

// The first size is the quick check the test command runs.
BENCHMARK(BM_TabletBurstPlainCarrier)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TabletBurstGLCarrier)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return XRV_RunGLBenchmarks(argc, argv);
}
