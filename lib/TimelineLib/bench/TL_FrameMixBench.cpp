// One frame of the timeline's playback sound: the frame track's mix of 1 to
// 50 clips sounding at once, at the players' 22050 Hz 16-bit stereo and 24
// frames a second, beside a memcpy of the same samples.

#include "../../MultimediaExLib/tests/MMX_TestWave.h"
#include "MMX_SoundBuffer.h"
#include "MMX_SoundMixer.h"
#include "MMX_SoundPlayer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kMixFrameRate = 24;
constexpr unsigned long kFrameSamples = MMX_SoundPlayer::kRate / kMixFrameRate;
constexpr int kClipFrames = 240;

void BM_FrameTrackOneFrame(benchmark::State& state)
{
    auto sound = MMX_SoundOf(MMX_MakeWave(10.0, 22050, 2));
    std::vector<std::unique_ptr<MMX_SoundBuffer>> clips;
    AS_SoundCol collection;
    for (int i = 0; i < state.range(0); ++i) {
        MMX_SoundBufferDesc desc;
        desc.out = 10.0f;
        desc.stop = kClipFrames;
        desc.volume = 0.5f;
        clips.emplace_back(MMX_SoundBuffer::Create(sound, desc));
        collection.emplace_back(clips.back().get());
    }
    MMX_FrameTrackDataIterator mixer(MMX_SoundPlayer::kRate, 16, 2, kMixFrameRate);
    mixer.AddBuffers(collection);
    mixer.Begin(MMX_SoundPlayer::kRate, 16, 2);
    std::vector<std::int16_t> out(kFrameSamples * 2);
    unsigned long frame = 0;
    for (auto _ : state) {
        // Each frame shown, as playback shows them; back to the start at the
        // clips' end.
        mixer.TriggerFrame(frame);
        unsigned long samples = kFrameSamples;
        mixer.FillNextBuffer(out.data(), samples);
        benchmark::DoNotOptimize(out.data());
        frame = (frame + 1) % kClipFrames;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kFrameSamples));
}
BENCHMARK(BM_FrameTrackOneFrame)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_MemcpyOfOneFrame(benchmark::State& state)
{
    std::vector<std::int16_t> from(kFrameSamples * 2, 7), to(kFrameSamples * 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(std::int16_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kFrameSamples));
}
BENCHMARK(BM_MemcpyOfOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
