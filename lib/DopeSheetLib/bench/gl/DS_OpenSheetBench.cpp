// Opening the exposure sheet on a large scene: the window is made, shown
// and waited for until its grid has painted once, then closed. 2 x 100 and
// 200 x 16,000 cells (drawing columns, eight drawings held two frames each,
// a sound column in every ten). Needs an X server (the test command runs it
// under a virtual one).

#include "AS_CellIteratorObservable.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CDopeSheetView.h"
#include "DS_BenchSound.h"
#include "DS_DopeSheetGrid.h"
#include "DS_DopeSheetViewImpl.h"
#include "UI_WidgetBenchmarkMain.h"
#include "UserSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Every tenth column holds sound and the rest hold drawings, so 200 columns give 180 drawing and
// 20 sound columns, while 2 columns give no sound at all. The sound columns share one sound.
void FillSheet(CAnimationSetObj& project, int columns, int frames)
{
    CDopeSheetObj* scene = project.GetCurrentDopeSheet();
    const UT_SharedPtr<MMX_SoundData> sound = DS_BenchVoice(project);
    for (int c = 0; c < columns; ++c) {
        if (c % 10 == 9) {
            DS_BenchAddSoundColumn(*scene, sound, frames);
            continue;
        }
        auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Column"), scene->GetNextLevelId());
        scene->AddLevel(level);
        DopeSheetDrawingId drawings[8];
        for (DopeSheetDrawingId& id : drawings)
            id = level->CreateDrawing();
        // Each step exposes one drawing for two frames, and the eight drawings come round again
        // after 16 frames: f = 16 gives (16 / 2) % 8 = 0. With an odd frame count the last step is
        // one frame long, so no exposure runs past the end.
        for (int f = 0; f < frames; f += 2)
            level->SetCellDrawingId(drawings[(f / 2) % 8], unsigned(f), frames - f < 2 ? 1u : 2u);
    }
    project.SetCurrentDopeSheet(scene->GetDopeSheetId());
    AS_GlobalCellIteratorObservable.Initialize(scene, scene->GetSPCompositionOrder());
}

// Notes the first paint of the watched widget.
class PaintWatch : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// The flag is taken by reference because an event handled inside the loop sets it; a copy would
// stay false until the limit. False means that a minute passed without it.
bool WaitFor(const bool& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done) {
        if (waited.elapsed() > 60000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void BM_OpenExposureSheet(benchmark::State& state)
{
    QTemporaryDir folder;
    UserSettings::SetStoreFolders(UT_String(folder.filePath("user")), UT_String(folder.filePath("machine")));
    {
        CAnimationSetObj project;
        project.InitializeEmptyAnim(UT_String("Bench"));
        CAnimationSetObj::MakeCurrent(&project);
        FillSheet(project, int(state.range(0)), int(state.range(1)));
        int columns = 0;
        for (auto _ : state) {
            // The view is made and destroyed inside the timed loop, so closing counts too. The
            // watch is declared after the view and is therefore gone before it.
            auto view = std::make_unique<CDopeSheetView>(nullptr);
            DS_DopeSheetGrid* grid = view->GetController()->GetGrid();
            if (!grid) {
                state.SkipWithError("the sheet has no grid");
                break;
            }
            PaintWatch watch;
            // A table view paints its cells on the viewport, so that is the widget to watch.
            grid->viewport()->installEventFilter(&watch);
            view->setGeometry(0, 0, 1200, 800);
            view->show();
            if (!WaitFor(watch.painted)) {
                state.SkipWithError("the grid never painted");
                break;
            }
            columns = grid->numCols();
            grid->viewport()->removeEventFilter(&watch);
        }
        state.counters["columns"] = columns;
        // The current-project pointer is cleared while the project still lives, since the project
        // ends with this block.
        CAnimationSetObj::MakeCurrent(nullptr);
    }
    UserSettings::SetStoreFolders(UT_String(), UT_String());
}
BENCHMARK(BM_OpenExposureSheet)->Args({2, 100})->Args({200, 16000})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // An unset platform becomes xcb; a different one, such as offscreen, ends the program with
    // status 1 before a benchmark runs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (qgetenv("QT_QPA_PLATFORM") != "xcb") {
        std::fprintf(stderr, "needs an X server (QT_QPA_PLATFORM=xcb): run it under xvfb-run -a\n");
        return 1;
    }
    return UI_RunWidgetBenchmarks(argc, argv);
}
