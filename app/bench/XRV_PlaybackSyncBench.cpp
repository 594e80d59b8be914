// Picture and sound of interactive playback against a silent sound output:
// the playback sound (a frame-track mixer, as the timeline plays it) goes
// to the output that plays on the host clock without a device, started with
// the first frame shown as the timeline starts it, and playback follows its
// position, at 24 frames a second with the real timers. Counters: how far
// the frames shown lie from the frame the sound is in (the largest lead and
// lag, in frames), frames shown and skipped per second; skipping frames and
// frame by frame. Argument: seconds played (the test command plays 2).
#include "AS_CellIteratorObservable.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CInteractivePlaybackControl.h"
#include "MMX_SoundMixer.h"
#include "MMX_SoundOutput.h"
#include "MMX_SoundPlayer.h"
#include "SPO_SettingsMgr.h"
#include "UserSettings.h"
#include "XRVApplicationLink.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kRate = 24;

// The application as playback sees it: the playback sound, started with
// the first frame shown, and each frame shown beside the sound's position.
class SyncApplication : public XRVApplicationLink, public AS_CellIteratorObserverInterface
{
public:
    SyncApplication() : m_scope(this) { AS_GlobalCellIteratorObservable.AddObserver(this); }
    ~SyncApplication() override { AS_GlobalCellIteratorObservable.RemoveObserver(this); }

    bool HasWorkingDocument() const override { return false; }
    bool DoesWidgetHaveSheets(QWidget const*) const override { return false; }
    IXRVLayoutManager* GetLayoutManager() const override { return nullptr; }
    void OnInteractivePlaybackStart() override { m_pending = true; }
    void OnInteractivePlaybackStop() override { m_player.reset(); }
    double GetPlaybackSoundTime() const override { return m_player ? m_player->GetCurrentPlayTime() : -1.0; }

    void OnUpdateCellIterator(AS_CellIteratorObserverData const& data) override
    {
        if (data.kind != AS_CellIteratorObserverData::ePlaybackTick)
            return;
        int const frame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
        if (m_pending) {
            // As the timeline does: a silent output, the host clock's.
            m_player.reset(MMX_SoundPlayer::CreateSoundPlayer(
                new MMX_FrameTrackDataIterator(22050, 16, 2, kRate), new MMX_ClockSoundOutput));
            m_player->Play();
            m_pending = false;
            m_first = frame;
        }
        double const sound = GetPlaybackSoundTime();
        if (sound < 0.0)
            return;
        double const lag = sound * kRate - (frame - m_first);
        worstLag = std::max(worstLag, lag);
        worstLead = std::max(worstLead, -lag);
    }

    double worstLag = 0.0;
    double worstLead = 0.0;

private:
    UT_Link<XRVApplicationLink>::Scope m_scope;
    std::unique_ptr<MMX_SoundPlayer> m_player;
    bool m_pending = false;
    int m_first = 0;
};

void RunSync(benchmark::State& state, bool skip)
{
    QTemporaryDir store;
    UserSettings::SetStoreFolders(UT_String(store.filePath("user")), UT_String(store.filePath("machine")));
    int const seconds = static_cast<int>(state.range(0));
    {
        CAnimationSetObj project;
        project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&project);
        CDopeSheetObj* scene = project.GetCurrentDopeSheet();
        int const frames = kRate * seconds + 2 * kRate;
        auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), scene->GetNextLevelId());
        scene->AddLevel(level);
        level->SetCellDrawingId(level->CreateDrawing(), 0, frames);
        AS_COVisIdx const row =
            scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, level->GetLevelId());
        AS_GlobalCellIteratorObservable.SetCurrentPos(0, row);
        AS_GlobalCellIteratorObservable.SetSelection(0, row, 0, row);
        SPO_SettingsMgr settings(&project);
        settings.SetPlaybackFreeRange(true);
        settings.SetPlaybackStartFrame(0);
        settings.SetPlaybackEndFrame(frames - 1);
        SyncApplication application;
        {
            CInteractivePlaybackControl playback(nullptr, &settings);
            playback.On24FPS();
            if (skip)
                playback.OnSkipFrame();
            double played = 0.0;
            int shown = 0;
            int skipped = 0;
            for (auto _ : state) {
                QElapsedTimer clock;
                clock.start();
                playback.OnPlay();
                QEventLoop loop;
                QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
                loop.exec();
                playback.OnStop();
                played += clock.elapsed() / 1000.0;
                shown += playback.GetFramesShown();
                skipped += playback.GetFramesSkipped();
            }
            state.counters["worst_lag_frames"] = application.worstLag;
            state.counters["worst_lead_frames"] = application.worstLead;
            state.counters["shown_per_s"] = played > 0.0 ? shown / played : 0.0;
            state.counters["skipped_per_s"] = played > 0.0 ? skipped / played : 0.0;
        }
        CAnimationSetObj::MakeCurrent(nullptr);
    }
    UserSettings::SetStoreFolders(UT_String(), UT_String());
}

void BM_PlaybackSyncSkippingFrames(benchmark::State& state)
{
    RunSync(state, true);
}

void BM_PlaybackSyncFrameByFrame(benchmark::State& state)
{
    RunSync(state, false);
}

BENCHMARK(BM_PlaybackSyncSkippingFrames)->Arg(2)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackSyncFrameByFrame)->Arg(2)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
