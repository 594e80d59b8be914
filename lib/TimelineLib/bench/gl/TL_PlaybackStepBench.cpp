// One step of interactive playback as the timeline sees it: the program's
// position moves a frame and says so, the timeline moves its marker and
// triggers the frame's sound, and the shown window repaints its panes.
// 20 or 200 drawing rows and a voice clip; the sound plays on the silent
// clock where there is no device. Needs an X server (the test command runs
// it under a virtual one).

#include "AS_CellIteratorObservable.h"
#include "AS_SoundLevel.h"
#include "AS_TestSoundClip.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "MMX_SoundPlayer.h"
#include "SPO_SettingsMgr.h"
#include "TL_PallixTimeline.h"
#include "TL_SplitterWindowQT.h"
#include "TL_TimelineCommandQT.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kStepFrames = 240;

// Each level is added before the next one asks the scene for its id. The voice clip covers the
// same 240 frames as the drawings.
void FillPlaybackScene(CAnimationSetObj& project, int rows)
{
    project.InitializeEmptyAnim(UT_String("Bench"));
    CDopeSheetObj* scene = project.GetCurrentDopeSheet();
    for (int i = 0; i < rows; ++i) {
        auto* element = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Drawing"), scene->GetNextLevelId());
        scene->AddLevel(element);
        // A drawing is held for four frames, and each row is shifted by one frame against the row
        // before. Row 0 changes at frame 4 and row 1 at frame 3, so the changes are spread over
        // the steps instead of falling together.
        for (int f = 0; f < kStepFrames; ++f)
            element->SetCellDrawingId(DopeSheetDrawingId(1 + (f + i) / 4), unsigned(f));
    }
    AS_SoundLevel* voice = AS_SoundLevel::BuildLevel(UT_String("Voice"), scene->GetNextLevelId());
    scene->AddLevel(voice);
    AS_ImportTestClip(project, *voice, 0, kStepFrames, 20.0f, 20.0);
    project.SetCurrentDopeSheet(scene->GetDopeSheetId());
}

// Runs the event loop in slices of up to 20 ms until the window is exposed, and gives up after
// five seconds. The handle is tested first because a widget has none until its native window
// exists.
bool WaitForExposed(QWidget* window)
{
    QElapsedTimer waited;
    waited.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed())) {
        if (waited.elapsed() > 5000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void BM_PlaybackStep(benchmark::State& state)
{
    CAnimationSetObj project;
    CAnimationSetObj::s_pAS = &project;
    FillPlaybackScene(project, int(state.range(0)));
    SPO_SettingsMgr settings(&project);
    AS_GlobalCellIteratorObservable.SetCurrentFrame(0);
    {
        TL_TimelineCommandQT commands;
        TL_PallixTimeline timeline(new TL_SplitterWindowQT(&commands));
        // The window needs the commands and the timeline needs the window, so the commands learn
        // of their timeline only once both are built.
        commands.SetTimeline(&timeline);
        timeline.Create();
        auto* window = static_cast<QWidget*>(timeline.GetImplementation()->GetNativeWindow());
        window->setGeometry(0, 0, 1200, 700);
        window->show();
        if (!WaitForExposed(window)) {
            state.SkipWithError("the timeline's window was never shown");
            return;
        }
        // The data is connected once the window is exposed, and playback starts after that. The
        // events handled next take the first painting out of the timed steps.
        timeline.ConnectToDataSet(&project, &AS_GlobalCellIteratorObservable, &settings);
        timeline.OnPlayForward();
        QApplication::processEvents();
        int frame = 0;
        for (auto _ : state) {
            // Wraps from frame 239 to 0, so any number of iterations stays inside the scene.
            frame = (frame + 1) % kStepFrames;
            // The position moves before the observers are told, so one that reads it back finds
            // the new frame.
            AS_GlobalCellIteratorObservable.SetCurrentFrame(frame);
            AS_CellIteratorObserverData step;
            step.kind = AS_CellIteratorObserverData::ePlaybackJump;
            AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, step);
            // Events already posted are delivered first, then the loop handles what is still
            // waiting, so the repaint falls within the step that caused it.
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
        // Without a player the steps ran with no sound work, so the result is marked as an error
        // instead of being reported as a normal time.
        if (!timeline.GetPlaybackPlayer())
            state.SkipWithError("playback made no sound player");
        state.counters["rows"] = timeline.GetLayerList()->GetNumberOfInternalLayers();
        // Playback stops and the timeline lets go of its data before the end of the scope destroys
        // it.
        timeline.OnStopPlayback();
        timeline.ConnectToDataSet(nullptr, nullptr, nullptr);
    }
    CAnimationSetObj::s_pAS = nullptr;
}
BENCHMARK(BM_PlaybackStep)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Takes the benchmark's own flags out of the arguments first. QApplication then removes those
    // of Qt, and only what is left over is reported as unrecognized.
    benchmark::Initialize(&argc, argv);
    // Qt reads this variable when QApplication is constructed, so it has to be set before. An
    // empty value becomes xcb, while any other platform, such as offscreen, ends the program with
    // 1.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (qgetenv("QT_QPA_PLATFORM") != "xcb") {
        std::fprintf(stderr, "needs an X server (QT_QPA_PLATFORM=xcb): run it under xvfb-run -a\n");
        return 1;
    }
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
