// The clip view's playback pulse: the pointer moved one frame and the view
// repainted, which only puts back the strip under the old pointer, beside a
// full repaint of the same view; and opening the editor dialog on 10 or 200
// clips (the form, both views and a view per clip).

#include "AS_DopeSheetSoundCell.h"
#include "MMX_SoundBuffer.h"
#include "SE_ScrollerQt.h"
#include "SE_SoundLevelDlgData.h"
#include "SE_SoundLevelEditorDlg.h"
#include "SE_SoundLevelView.h"
#include "UI_WidgetBenchmarkMain.h"

#include <QApplication>
#include <QScrollBar>
#include <QThread>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct SE_BenchClips
{
    std::vector<AS_DopeSheetSoundCell> cells;
    bool streamed = false;

    // Clips of 1 s (24 frames) every 30 frames, with a waveform that varies.
    explicit SE_BenchClips(int count)
    {
        UT_SharedPtr<MMX_SoundData> sound(new MMX_SoundData);
        MMX_SoundData::SoundFormat format;
        format.sampleRate = 22050;
        format.sampleSize = 16;
        format.channels = 2;
        format.duration = 1.0f;
        format.sampleCount = 22050;
        sound->SetSoundFormat(format);
        auto* wave = new MMX_SoundData::WaveForm(1500);
        for (std::size_t i = 0; i < wave->size(); ++i)
            (*wave)[i] = {static_cast<char>((i * 7) % 200 - 100), static_cast<char>((i * 13) % 180 - 90)};
        sound->SetWFFData(wave);
        for (int i = 0; i < count; ++i) {
            MMX_SoundBufferDesc desc;
            desc.start = static_cast<std::uint32_t>(30 * i);
            desc.stop = desc.start + 24;
            desc.out = 1.0f;
            cells.emplace_back(MMX_SoundBuffer::Create(sound, desc));
        }
    }
    ~SE_BenchClips()
    {
        for (AS_DopeSheetSoundCell& cell : cells)
            delete cell.GetSoundBuffer();
    }
    SE_BenchClips(const SE_BenchClips&) = delete;
    SE_BenchClips& operator=(const SE_BenchClips&) = delete;
};

// A clip view 1000 pixels wide over the clips, shown and painted once.
struct SE_BenchClipView
{
    explicit SE_BenchClipView(int clipCount) : clips(clipCount)
    {
        model = std::make_unique<SE_SoundLevelDlgData>(clips.cells, clips.streamed, 24, 0x0080FF);
        model->SetZoomFactor(0.33f);
        model->SetSelection(0);
        scroller.resize(1000, SE_ScrollerQt::kHeight);
        scroller.Init(nullptr, &bar);
        view = new SE_SoundLevelView(model.get(), SE_ScrollerQt::kHeight);
        view->SetBinding({true, true, true, true});
        scroller.InstallView(view);
        view->CreateInit();
        scroller.show();
        // Painting waits for the window to be exposed.
        for (int i = 0; i < 1000 && !(scroller.windowHandle() && scroller.windowHandle()->isExposed()); ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
        scroller.repaint();
    }

    SE_BenchClips clips;
    std::unique_ptr<SE_SoundLevelDlgData> model;
    QScrollBar bar{Qt::Horizontal};
    SE_ScrollerQt scroller;
    SE_SoundLevelView* view = nullptr;
};

void BM_PlaybackPulsePointerOnly(benchmark::State& state)
{
    SE_BenchClipView bench(static_cast<int>(state.range(0)));
    int frame = 1;
    for (auto _ : state) {
        // Frames 1 to 40 stay in view: no scroll, only the pointer moves.
        frame = frame % 40 + 1;
        bench.view->SetPlaybackPointer(frame, SE_SoundLevelView::kPage);
        bench.scroller.repaint();
    }
    benchmark::DoNotOptimize(bench.scroller.GetBackBuffer().cacheKey());
    if (bench.scroller.GetBackBuffer().isNull())
        state.SkipWithError("nothing was painted");
}
BENCHMARK(BM_PlaybackPulsePointerOnly)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_PlaybackPulseFullRepaint(benchmark::State& state)
{
    SE_BenchClipView bench(static_cast<int>(state.range(0)));
    int frame = 1;
    for (auto _ : state) {
        frame = frame % 40 + 1;
        bench.view->SetPlaybackPointer(frame, SE_SoundLevelView::kPage);
        bench.scroller.Refresh(true);
        bench.scroller.repaint();
    }
    benchmark::DoNotOptimize(bench.scroller.GetBackBuffer().cacheKey());
}
BENCHMARK(BM_PlaybackPulseFullRepaint)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_OpenEditor(benchmark::State& state)
{
    SE_BenchClips clips(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SE_SoundLevelEditorDlg dialog(clips.cells, clips.streamed, 24, 0x0080FF, nullptr);
        if (!dialog.GetLevelView()) {
            state.SkipWithError("the editor's form did not load");
            break;
        }
        benchmark::DoNotOptimize(dialog.GetLevelView()->GetSubViews().size());
    }
}
BENCHMARK(BM_OpenEditor)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return UI_RunWidgetBenchmarks(argc, argv);
}
