// Time from starting the program to its main window on the screen, under
// the virtual X server: the program is started afresh for every iteration
// with a home folder of its own, and its window is looked for with
// xwininfo every 20 ms; a program that ends before its window shows ends the
// benchmark with an error.
#include "../XRV_BenchmarkIterations.h"
#include "XRV_ProgramLauncher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
constexpr int kLaunchTimeoutMs = 120000;

void BM_LaunchToMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir home;
        QProcess program;
        QElapsedTimer clock;
        clock.start();
        XRV_StartProgram(program, home);
        bool shown = false;
        while (!shown && clock.elapsed() < kLaunchTimeoutMs && program.state() != QProcess::NotRunning) {
            shown = XRV_MainWindowShown();
            // Waiting on the process, not sleeping, so that a program that
            // ended is seen at once (there is no event loop to tell it).
            if (!shown)
                program.waitForFinished(20);
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (!shown)
            state.SkipWithError("the main window did not appear");
        XRV_StopProgram(program);
        if (!shown)
            break;
    }
}
BENCHMARK(BM_LaunchToMainWindow)
    ->UseManualTime()
    ->Iterations(XRV_BenchmarkIterations(3))
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
