// Storing 100 sounds in a project: each new sound's bytes are compared with
// every sound already stored, so that equal sounds are stored once. The
// sounds differ only in their last byte, the worst case of the comparison.
// Beside it, memcmp over the same pairs of bytes. The argument is the size
// of one sound in bytes.

#include "AS_SoundFileManager.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kSounds = 100;

std::vector<std::vector<unsigned char>> Sounds(std::size_t size)
{
    std::vector<std::vector<unsigned char>> sounds(kSounds, std::vector<unsigned char>(size, 0x5A));
    for (int i = 0; i < kSounds; ++i)
        sounds[i].back() = static_cast<unsigned char>(i);
    return sounds;
}

void BM_StoreSoundsWithDuplicateDetection(benchmark::State& state)
{
    const auto sounds = Sounds(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        AS_SoundFileManager manager;
        for (const auto& bytes : sounds)
            benchmark::DoNotOptimize(manager.CreateWithPtr(UT_String("take.wav"), bytes.data(),
                                                           static_cast<unsigned long>(bytes.size())));
        if (manager.GetSounds().size() != kSounds)
            state.SkipWithError("a distinct sound was taken for a duplicate");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * kSounds * (kSounds - 1) / 2);
}

void BM_MemcmpOfTheSamePairs(benchmark::State& state)
{
    const auto sounds = Sounds(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        int equal = 0;
        for (int i = 0; i < kSounds; ++i)
            for (int j = 0; j < i; ++j)
                equal += std::memcmp(sounds[i].data(), sounds[j].data(), sounds[i].size()) == 0;
        benchmark::DoNotOptimize(equal);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * kSounds * (kSounds - 1) / 2);
}

} // namespace

BENCHMARK(BM_StoreSoundsWithDuplicateDetection)->Arg(4096)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcmpOfTheSamePairs)->Arg(4096)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
