// Time of one key press through the application's shortcut filter: a key
// that names no action (it goes on to the focus widget) and the key of an
// action (revalidation of every action, the lookup, the action used up).
#include "UserSettings.h"
#include "XRVApplication.h"

#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
struct ShortcutBenchApplication
{
    ShortcutBenchApplication()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", settings.path().toUtf8());
        UserSettings::SetStoreFolders(UT_String(settings.filePath("user")),
                                      UT_String(settings.filePath("machine")));
        XRVApplication::InstanceChannelName() =
            QStringLiteral("celvane-bench-%1").arg(QCoreApplication::applicationPid());
        application = std::make_unique<XRVApplication>(argc, argv);
        target = std::make_unique<QWidget>();
        target->setFocusPolicy(Qt::StrongFocus);
        target->show();
        target->setFocus();
    }
    QTemporaryDir settings;
    int argc = 1;
    char name[8] = "celvane";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<XRVApplication> application;
    std::unique_ptr<QWidget> target;
};

ShortcutBenchApplication* s_shortcutBench = nullptr;

ShortcutBenchApplication& Application()
{
    return *s_shortcutBench;
}

void BM_KeyPressThroughShortcutFilter(benchmark::State& state)
{
    ShortcutBenchApplication& bench = Application();
    // F35 names no action; Ctrl+Z (undo, disabled without a project) does.
    const bool named = state.range(0) != 0;
    QKeyEvent press(QEvent::KeyPress, named ? Qt::Key_Z : Qt::Key_F35,
                    named ? Qt::ControlModifier : Qt::NoModifier);
    for (auto _ : state) {
        press.setAccepted(false);
        QCoreApplication::sendEvent(bench.target.get(), &press);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyPressThroughShortcutFilter)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace

// The application object must go before the program's statics do.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    {
        ShortcutBenchApplication application;
        s_shortcutBench = &application;
        benchmark::RunSpecifiedBenchmarks();
        s_shortcutBench = nullptr;
        application.target.reset();
    }
    benchmark::Shutdown();
    return 0;
}
