// The sound-track mixer with 1 to 32 clips sounding at once at 44.1 kHz
// stereo, beside a memcpy of the same output; and a player's refill of one
// 8192-frame buffer from a 32-clip mix with another thread mixing beside it,
// its 99th percentile reported against the buffer's duration.

#include "../tests/MMX_TestWave.h"
#include "MMX_SoundBuffer.h"
#include "MMX_SoundMixer.h"
#include "MMX_SoundPlayer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The clips share one 12-second stereo wave. The vector owns them and the collection only refers
// to them, so this object must outlive the mixers it is given to.
struct MixBenchClips
{
    explicit MixBenchClips(int count, int rate)
    {
        auto sound = MMX_SoundOf(MMX_MakeWave(12.0, rate, 2));
        // Each clip gets the same description, so they sound together and the count alone sets the
        // load.
        for (int i = 0; i < count; ++i) {
            MMX_SoundBufferDesc desc;
            desc.out = 12.0f;
            desc.stop = 240;
            desc.volume = 0.5f;
            clips.emplace_back(MMX_SoundBuffer::Create(sound, desc));
            collection.emplace_back(clips.back().get());
        }
    }
    std::vector<std::unique_ptr<MMX_SoundBuffer>> clips;
    AS_SoundCol collection;
};

constexpr unsigned long kChunk = 8192;

void BM_SoundTrackMix(benchmark::State& state)
{
    MixBenchClips clips(static_cast<int>(state.range(0)), 44100);
    MMX_SoundTrackDataIterator mixer(true, 44100, 16, 2, 24);
    mixer.AddBuffers(clips.collection);
    mixer.Begin(44100, 16, 2);
    std::vector<std::int16_t> out(kChunk * 2);
    for (auto _ : state) {
        unsigned long frames = kChunk;
        // A false return is taken as the end of the mix, which then starts over, so the iterations
        // are not bounded by its length. This seek is part of the measured time.
        if (!mixer.FillNextBuffer(out.data(), frames))
            mixer.SeekToFrame(0);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kChunk));
}
BENCHMARK(BM_SoundTrackMix)->Arg(1)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_MemcpyOfTheOutput(benchmark::State& state)
{
    std::vector<std::int16_t> from(kChunk * 2, 7), to(kChunk * 2);
    for (auto _ : state) {
        // Copies 32768 bytes, 8192 frames of two 16-bit channels, as a floor for the cost of
        // producing that output.
        std::memcpy(to.data(), from.data(), to.size() * sizeof(std::int16_t));
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the copied bytes as read, so it cannot drop the copy.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kChunk));
}
BENCHMARK(BM_MemcpyOfTheOutput)->Unit(benchmark::kMicrosecond);

void BM_PlayerRefillUnderLoad(benchmark::State& state)
{
    MixBenchClips clips(static_cast<int>(state.range(0)), 22050);
    auto* mixer = new MMX_SoundTrackDataIterator(true, 22050, 16, 2, 24);
    mixer->AddBuffers(clips.collection);
    std::unique_ptr<MMX_SoundPlayer> player(MMX_SoundPlayer::CreateSoundPlayer(mixer));
    // The load: a second mix of the same clips on another thread.
    std::atomic<bool> stop{false};
    std::thread load([&] {
        // The thread has a mixer of its own, so the two sides share the clips but not a play
        // position.
        MMX_SoundTrackDataIterator other(true, 22050, 16, 2, 24);
        other.AddBuffers(clips.collection);
        other.Begin(22050, 16, 2);
        std::vector<std::int16_t> out(kChunk * 2);
        while (!stop.load()) {
            unsigned long frames = kChunk;
            if (!other.FillNextBuffer(out.data(), frames))
                other.SeekToFrame(0);
        }
    });
    std::vector<std::int16_t> buffer(kChunk * 2);
    std::vector<double> times;
    for (auto _ : state) {
        // Each refill is timed by hand because a percentile needs the single times, not the
        // library's average.
        const auto start = std::chrono::steady_clock::now();
        unsigned long frames = kChunk;
        player->FillNextPlayerBuffer(buffer.data(), frames);
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        // A short fill means the mix has run out. The rewind comes after the time was stored and
        // with the timer paused, so it counts in neither figure.
        if (frames < kChunk) {
            state.PauseTiming();
            player->Seek(0.0f);
            state.ResumeTiming();
        }
    }
    // The flag must be set before the join, as the thread loops until it sees it. The thread uses
    // locals by reference and has to end before they do.
    stop = true;
    load.join();
    std::sort(times.begin(), times.end());
    // With 200 times the index is 198, the second largest; with a single time it is 0.
    if (!times.empty())
        state.counters["p99_us"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    // 8192 frames at 22050 Hz last about 371519 microseconds, the time a refill may take before
    // playback runs dry.
    state.counters["buffer_us"] = kChunk * 1e6 / 22050.0;
}
BENCHMARK(BM_PlayerRefillUnderLoad)->Arg(1)->Arg(32)->Unit(benchmark::kMicrosecond);

} // namespace
