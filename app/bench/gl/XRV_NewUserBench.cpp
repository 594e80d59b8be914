// What a user feels of the real program under the virtual X server:
// - the time from a pointer move reaching the X server during a brush drag
//   to the first change of the screen's pixels round the pointer (the median
//   of 40 moves, and the slowest tenth's shortest), in a drawing of 200 or
//   2,000 strokes (20 for the quick check; lines drawn with real input, then
//   copied and pasted up to the count);
// - the time from the last window closing after Quit to the process's end,
//   with nothing changed (0) and with a stroke saved on quitting (1): a
//   project saved as, a line drawn, the question answered Save.
// The program is started afresh on a virtual X server of its own, with a
// home folder of its own and a new project; input goes through xdotool as a
// device's would.
#include "../XRV_BenchmarkIterations.h"
#include "PR_Preferences.h"
#include "UserSettings.h"
#include "XRV_DesktopUser.h"
#include "XRV_NewProjectStart.h"
#include "XRV_ProgramLauncher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kStrokesDrawn = 200;
constexpr int kMovesTimed = 40;

// The program with a new project on the screen; its main window's frame,
// empty when it did not show.
QRect StartWithNewProject(const XRV_DesktopUser& user, QProcess& program, const QTemporaryDir& home)
{
    XRV_PreferNewProjectAtStart(home);
    XRV_StartProgram(program, home, QStringList(), user.Name());
    if (!program.waitForStarted())
        return QRect();
    const QRect main = user.WaitForWindow(QStringLiteral("^Celvane 4.0 - Untitled$"), 120000);
    if (!main.isEmpty())
        user.Settled(main);
    return main;
}

// Short lines over the canvas, all in one run of input events.
void DrawLines(const XRV_DesktopUser& user, const QRect& canvas, int count)
{
    QStringList chain;
    for (int i = 0; i < count; ++i) {
        const int x = canvas.x() + (i * 37) % canvas.width();
        const int y = canvas.y() + (i * 53) % canvas.height();
        chain << QStringLiteral("mousemove") << QString::number(x) << QString::number(y)
              << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("mousemove")
              << QString::number(x + 12) << QString::number(y + 7) << QStringLiteral("mouseup")
              << QStringLiteral("1");
    }
    user.Xdo(chain);
}

void BM_PointerToPixelsDuringBrushDrag(benchmark::State& state)
{
    const int strokes = static_cast<int>(state.range(0));
    XRV_DesktopUser user;
    QTemporaryDir home;
    QProcess program;
    const QRect main = user.IsReady() ? StartWithNewProject(user, program, home) : QRect();
    if (main.isEmpty()) {
        state.SkipWithError("the program did not show a new project");
        XRV_StopProgram(program);
        return;
    }
    // The drawing fills most of the canvas; the brush runs along a free band.
    const QRect canvas(main.x() + 150, main.y() + 140, 420, 280);
    const QRect lines = canvas.adjusted(0, 60, 0, 0);
    user.Key(QStringLiteral("l"));
    DrawLines(user, lines, std::min(strokes, kStrokesDrawn));
    user.Settled(canvas, 120000);
    if (strokes > kStrokesDrawn) {
        user.Key(QStringLiteral("s"));
        user.Key(QStringLiteral("ctrl+a"));
        user.Key(QStringLiteral("ctrl+c"));
        for (int copies = kStrokesDrawn; copies < strokes; copies += kStrokesDrawn) {
            user.Key(QStringLiteral("ctrl+v"));
            user.Settled(canvas, 120000);
        }
        user.Key(QStringLiteral("Escape"));
    }
    user.Key(QStringLiteral("b"));
    user.Settled(canvas);
    for (auto _ : state) {
        QPoint at(canvas.x() + 20, canvas.y() + 25);
        user.Press(at);
        std::vector<double> latencies;
        for (int move = 0; move < kMovesTimed; ++move) {
            at += QPoint(8, 0);
            const QRect round(at.x() - 12, at.y() - 12, 24, 24);
            const QImage before = user.Look(round);
            user.MoveTo(at);
            // xdotool has handed the move to the server when it returns.
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 2000) {
                if (XRV_DesktopUser::Changed(before, user.Look(round)) > 0) {
                    latencies.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);
                    break;
                }
            }
        }
        user.Release();
        user.Key(QStringLiteral("ctrl+z"));
        user.Settled(canvas);
        if (latencies.empty()) {
            state.SkipWithError("the brush showed nothing while dragging");
            break;
        }
        // The median move: the machine's other work delays single moves.
        std::sort(latencies.begin(), latencies.end());
        state.SetIterationTime(latencies[latencies.size() / 2]);
        state.counters["moves_seen"] = static_cast<double>(latencies.size());
        state.counters["slowest_tenth_ms"] = latencies[latencies.size() * 9 / 10] * 1e3;
    }
    XRV_StopProgram(program);
}
BENCHMARK(BM_PointerToPixelsDuringBrushDrag)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(XRV_BenchmarkIterations(3))
    ->Unit(benchmark::kMillisecond);

void BM_QuitAfterLastWindow(benchmark::State& state)
{
    const bool saveOnQuit = state.range(0) != 0;
    double toExitMs = 0.0;
    for (auto _ : state) {
        XRV_DesktopUser user;
        QTemporaryDir home;
        QProcess program;
        const QRect main = user.IsReady() ? StartWithNewProject(user, program, home) : QRect();
        if (main.isEmpty()) {
            state.SkipWithError("the program did not show a new project");
            XRV_StopProgram(program);
            break;
        }
        if (saveOnQuit) {
            user.Key(QStringLiteral("ctrl+shift+s"));
            // Typed once the dialog is up and drawn: keys before it are lost.
            if (!user.WaitForDialog(QStringLiteral("^Save (Project )?As$"))) {
                state.SkipWithError("Save As showed no file dialog");
                XRV_StopProgram(program);
                break;
            }
            user.Type(home.filePath(QStringLiteral("Walk")));
            user.Key(QStringLiteral("Return"));
            if (user.WaitForWindow(QStringLiteral("^Celvane 4.0 - Walk$"), 30000).isEmpty()) {
                state.SkipWithError("the project was not saved as Walk");
                XRV_StopProgram(program);
                break;
            }
            const QRect canvas(main.x() + 150, main.y() + 140, 420, 280);
            user.Key(QStringLiteral("l"));
            user.Xdo({QStringLiteral("mousemove"), QString::number(canvas.left()),
                      QString::number(canvas.top()), QStringLiteral("mousedown"), QStringLiteral("1"),
                      QStringLiteral("mousemove"), QString::number(canvas.right()),
                      QString::number(canvas.bottom()), QStringLiteral("mouseup"), QStringLiteral("1")});
            user.Settled(canvas);
        }
        user.Key(QStringLiteral("ctrl+q"));
        QElapsedTimer answered;
        answered.start();
        if (saveOnQuit) {
            user.WaitForWindow(QStringLiteral("^Celvane 4.0$"), 10000);
            user.Key(QStringLiteral("Return"));
            answered.restart();
        }
        QElapsedTimer clock;
        clock.start();
        // Every window on this display is the program's: the last one gone.
        while (!user.FindWindow(QStringLiteral(".")).isEmpty() && clock.elapsed() < 20000)
            program.waitForFinished(5);
        clock.restart();
        program.waitForFinished(60000);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        toExitMs += static_cast<double>(answered.elapsed());
        XRV_StopProgram(program);
    }
    // From Quit (or the Save answer) to the end, the windows' closing included.
    state.counters["to_exit_ms"] = benchmark::Counter(toExitMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_QuitAfterLastWindow)
    ->Arg(0)
    ->Arg(1)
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
