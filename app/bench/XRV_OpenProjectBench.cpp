// Time to open a saved project until every editor has painted: the project
// is read, the editors and tool windows are built, the four editor windows
// are shown and each view draws once. Arguments: scenes, drawing elements
// per scene (each with one drawing exposed on two frames).
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CCanvasView.h"
#include "CDopeSheetObj.h"
#include "IXRVLayoutManager.h"
#include "PL_FileSpec.h"
#include "UserSettings.h"
#include "XRVApplication.h"
#include "XRVDocument.h"
#include "XRVEditorEnvironment.h"
#include "XRV_BenchmarkIterations.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int kPaintWaitMs = 60000;

// One application serves every run, with its settings and projects in a temporary folder. The
// constructor sets the environment, store folders and channel name first and makes the application
// last, so that it starts with them in place.
struct OpenProjectBenchApplication
{
    OpenProjectBenchApplication()
    {
        // Qt picks its platform when the application object is constructed, so this comes before
        // it; a platform the caller has set is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", settings.path().toUtf8());
        QDir().mkpath(settings.filePath("Documents"));
        UserSettings::SetStoreFolders(UT_String(settings.filePath("user")),
                                      UT_String(settings.filePath("machine")));
        // The name has no folder. XRVInstanceChannel works only with an absolute path, so given
        // this one it neither hands a path to a running copy nor listens.
        XRVApplication::InstanceChannelName() =
            QStringLiteral("celvane-bench-%1").arg(QCoreApplication::applicationPid());
        application = std::make_unique<XRVApplication>(argc, argv);
        QCoreApplication::processEvents();
    }
    // A project of the size saved once under its own name.
    PL_FileSpec Project(int scenes, int levels)
    {
        const QString name = QStringLiteral("Bench%1x%2").arg(scenes).arg(levels);
        // For 2 scenes of 10 elements this is Bench2x10.qzpd/Bench2x10.qzp. SaveAsInto below is
        // given only the plain Bench2x10, so this path has to match the layout it writes.
        const PL_FileSpec file(UT_String(settings.filePath(name + ".qzpd/" + name + ".qzp")));
        if (QFileInfo::exists(file.GetFilePath().ToQString()))
            return file;
        application->OnFileNewIndirect();
        CAnimationSetObj* project = application->GetWorkingDoc()->GetAnimationSet();
        for (int scene = 0; scene < scenes; ++scene) {
            CDopeSheetObj* target = project->GetCurrentDopeSheet();
            // The new project's current scene serves as scene 0, so 20 scenes take 19 additions.
            if (scene > 0) {
                target = new CDopeSheetObj;
                target->Initialize(project->GetNextDopeSheetId(), UT_String(QStringLiteral("S%1").arg(scene)),
                                   project->GetMainPaletteList());
                project->AddDopeSheet(target, -1);
            }
            for (int level = 0; level < levels; ++level) {
                auto* element = AS_VectorGraphicLevelObj::BuildLevel(
                    UT_String(QStringLiteral("E%1").arg(level)), target->GetNextLevelId());
                target->AddLevel(element);
                element->SetCellDrawingId(element->CreateDrawing(), 0, 2);
            }
        }
        application->GetWorkingDoc()->SaveAsInto(PL_FileSpec(UT_String(settings.filePath(name))));
        application->CloseWorkingDoc(false);
        return file;
    }
    bool EveryEditorPainted() const
    {
        for (int index = 0; index < 4; ++index) {
            XRVEditorEnvironment* environment = application->GetEditorEnvironment(index);
            if (!environment || !environment->m_canvasView->IsReady())
                return false;
        }
        return true;
    }

    // Members are destroyed in reverse order: the folder, argc and argv are declared before the
    // application so that they outlive it.
    QTemporaryDir settings;
    int argc = 1;
    char name[8] = "celvane";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<XRVApplication> application;
};

OpenProjectBenchApplication* s_openBench = nullptr;

void BM_OpenProjectUntilEditorsPainted(benchmark::State& state)
{
    OpenProjectBenchApplication& bench = *s_openBench;
    // Done before the loop, so building and saving the project is not timed.
    const PL_FileSpec project =
        bench.Project(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        bench.application->fileOpen(project);
        // Project leaves no document open and each iteration closes its own, so a null document
        // here means fileOpen failed. SkipWithError does not leave the loop by itself, hence the
        // break.
        if (!bench.application->GetWorkingDoc()) {
            state.SkipWithError("the project did not open");
            break;
        }
        for (int id = XRVWindow::eDrawingView; id <= XRVWindow::eSideView; ++id)
            if (XRVWindow* window = bench.application->GetLayoutManager()->GetWindow(id))
                window->Show();
        QElapsedTimer clock;
        clock.start();
        // The views paint while events are processed, in slices of about 5 ms with a check between
        // them. The loop also ends on the time limit, so the check is repeated below to tell the
        // two apart.
        while (!bench.EveryEditorPainted() && clock.elapsed() < kPaintWaitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.PauseTiming();
        if (!bench.EveryEditorPainted())
            state.SkipWithError("an editor never painted");
        bench.application->CloseWorkingDoc(false);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
// The sizes come to 20 and 4,000 elements in all. The iteration count is settled during static
// initialization, so CELVANE_BENCHMARK_ONCE must be set before the process starts.
BENCHMARK(BM_OpenProjectUntilEditorsPainted)
    ->Args({2, 10})
    ->Args({20, 200})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(XRV_BenchmarkIterations(3));
} // namespace

// The application object must go before the program's statics do.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    {
        OpenProjectBenchApplication application;
        s_openBench = &application;
        benchmark::RunSpecifiedBenchmarks();
        s_openBench = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
