// The engine's hot arithmetic and its memory sweep: log-domain addition
// beside the library's log1p(exp()), the output probability of a 27-component
// state of 1 and 4 diagonal mixtures (computed for every model every 10 ms of
// sound), and ending a memory scope that holds what a 16-second run leaves.

#include "LS_Bigram.h"
#include "LS_HModel.h"
#include "LS_Network.h"
#include "LS_PhoneInstance.h"
#include "LS_TestStreams.h"
#include "LipsyncMemoryManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

using namespace lipsync;

namespace {

std::vector<std::pair<double, double>> ScorePairs()
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> score(-60, 0);
    std::vector<std::pair<double, double>> pairs(4096);
    for (auto& pair : pairs)
        pair = {score(random), score(random)};
    return pairs;
}

void BM_LAdd(benchmark::State& state)
{
    auto const pairs = ScorePairs();
    for (auto _ : state)
        for (auto const& [x, y] : pairs)
            benchmark::DoNotOptimize(LAdd(x, y));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
}
BENCHMARK(BM_LAdd);

void BM_Log1pExp(benchmark::State& state)
{
    auto const pairs = ScorePairs();
    for (auto _ : state)
        for (auto const& [x, y] : pairs) {
            double const hi = std::max(x, y);
            benchmark::DoNotOptimize(hi + std::log1p(std::exp(std::min(x, y) - hi)));
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
}
BENCHMARK(BM_Log1pExp);

void BM_OutP27(benchmark::State& state)
{
    int const mixes = static_cast<int>(state.range(0));
    LipsyncMemoryManager scope;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> mean(-2, 2);
    std::uniform_real_distribution<float> var(0.2f, 3);
    LS_TestState emitting;
    for (int m = 0; m < mixes; ++m) {
        LS_TestMix mix{1.0f / static_cast<float>(mixes), {}, {}};
        for (int i = 0; i < 27; ++i) {
            mix.mean.push_back(mean(random));
            mix.cov.push_back(var(random));
        }
        emitting.push_back(mix);
    }
    LS_TestStreams streams;
    streams.Set("reclist", "A\n");
    streams.Set("A", LS_EncodeModel(27, {emitting}));
    HMMList* list = CreateHMMList("reclist", streams);
    LoadHMMDefs(list, streams, nullptr);
    HMMDef* def = list->physical[1];
    Streams o;
    MakeStreams(&o, def->swidth);
    for (int i = 1; i <= 27; ++i)
        (*o.fv[1])[i] = mean(random);
    for (auto _ : state)
        benchmark::DoNotOptimize(OutP(o, def, 2));
}
BENCHMARK(BM_OutP27)->Arg(1)->Arg(4);

// What a run of 16 s of sound holds at its end: the built-in models,
// network and bigram, the chunk buffer, the features of 1600 frames opened
// to 27 components, and a path record per model and frame.
void FillLikeARun()
{
    LipSyncConfigAdaptor config;
    Network* net = LS_LoadBuiltIns(config).net;
    for (Node* node = net->chain; node; node = node->chain)
        if (node->inst)
            static_cast<_PhoneInstance*>(node->inst)->tokens =
                static_cast<Token*>(LipsyncMemoryManager::calloc(6, sizeof(Token)));
    LipsyncMemoryManager::malloc(256000);
    DataFile features;
    SpCreate(100000, 36, kKindMFCC_E, &features);
    float frame[9] = {};
    for (int t = 0; t < 1600; ++t)
        PutSample(&features, t, frame);
    SpOp(&features);
    for (int i = 0; i < 1600 * 8; ++i)
        LipsyncMemoryManager::calloc(1, sizeof(_PLR));
}

void BM_EndScopeAfter16Seconds(benchmark::State& state)
{
    std::optional<LipsyncMemoryManager> scope;
    for (auto _ : state) {
        state.PauseTiming();
        scope.emplace();
        FillLikeARun();
        state.counters["blocks"] = static_cast<double>(scope->BlockCount());
        state.ResumeTiming();
        scope.reset();
    }
}
BENCHMARK(BM_EndScopeAfter16Seconds)->Unit(benchmark::kMicrosecond);

} // namespace
