// The lip-sync engine at work: the front end on a 16 s chunk, the decoder on
// it with models of 1 and 4 mixtures, and whole clips of 60 s and 10 min as a
// multiple of real time (counter "x_real_time"; 4 s is the quick check's size), through the engine alone and
// through the entry with its offscreen progress window, beside pocketsphinx
// decoding the same audio in the same program (a quarter second in the quick
// check: its phone search takes ten times the clip's length and more).

#include "AS_DopeSheetSoundCell.h"
#include "DozOduver.h"
#include "LS_Decoder.h"
#include "LS_FrontEnd.h"
#include "LS_PhoneDecoder.h"
#include "LS_SpeechCorpus.h"
#include "LS_TestSpeech.h"
#include "LS_TestStreams.h"
#include "LipSyncAlgorithm.h"
#include "MMX_SoundBuffer.h"
#include "PL_Window.h"
#include "UI_WidgetBenchmarkMain.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The third values, 0.55 and 0.25, add up to the loop's step of 0.8, so each turn adds one vowel
// and one pause. Five vowels run against three values of the last field (80, 100, 120), so a pair
// of the two comes back only after 15 turns, or 12 s.
std::vector<short> BenchDialogue(double seconds)
{
    std::vector<lipsync::LS_TestVowel> parts;
    double const vowels[][2] = {{700, 1200}, {300, 2300}, {500, 900}, {400, 1900}, {600, 1000}};
    for (int i = 0; i * 0.8 < seconds; ++i) {
        parts.push_back({vowels[i % 5][0], vowels[i % 5][1], 0.55, 80.0 + 20 * (i % 3)});
        parts.push_back({0, 0, 0.25, 0});
    }
    std::vector<short> samples = lipsync::LS_SynthesiseSpeech(parts);
    // The loop overshoots unless the length is a multiple of 0.8: for 1 s it makes two turns, 1.6
    // s, and this cuts them to 8000 samples. Callers can thus count on exact lengths, 128000
    // samples for 16 s.
    samples.resize(static_cast<std::size_t>(seconds * 8000));
    return samples;
}

void BM_FrontEnd16Seconds(benchmark::State& state)
{
    std::vector<short> samples = BenchDialogue(16.0);
    for (auto _ : state) {
        // The scope opens anew in each pass, ahead of the data, so the data is destroyed before
        // it. Both are inside the timing.
        lipsync::LipsyncMemoryManager scope;
        lipsync::DataFile data;
        // The length is passed in bytes, two for each sample: 256000 here.
        lipsync::LipSyncEnc(samples.data(), static_cast<int>(samples.size() * 2), &data);
        benchmark::DoNotOptimize(data.nSamples);
    }
    // The library multiplies the 16 s by the number of passes and divides by the CPU time: 10
    // passes in 2 s show as 80.
    state.counters["x_real_time"] = benchmark::Counter(16.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FrontEnd16Seconds)->Unit(benchmark::kMillisecond);

// Eight models of three emitting states, each of `mixes` mixtures.
lipsync::LS_TestStreams BenchModels(int mixes)
{
    lipsync::LS_TestStreams streams(true);
    char const letters[] = "ABCDEFGX";
    for (int m = 0; m < 8; ++m) {
        std::vector<lipsync::LS_TestState> states;
        for (int j = 0; j < 3; ++j) {
            lipsync::LS_TestState state;
            for (int k = 0; k < mixes; ++k) {
                // The weights of a state's mixtures add up to 1: four of 0.25, or a single 1.
                lipsync::LS_TestMix mix{1.0f / mixes, std::vector<float>(27), std::vector<float>(27, 4.0f)};
                // The means run from -5 to 5 in a pattern that moves with model, state and
                // mixture: m = 1, j = 2, k = 0, i = 0 gives 13 % 11 - 5 = -3. As 7m % 11 differs
                // for the eight values of m, no two models have the same means in the same state.
                for (int i = 0; i < 27; ++i)
                    mix.mean[static_cast<std::size_t>(i)] =
                        static_cast<float>(((m * 7 + j * 3 + k + i) % 11) - 5);
                state.push_back(mix);
            }
            states.push_back(state);
        }
        // A 5 by 5 matrix stored by rows: an entry state, the three emitting states and an exit
        // state. The exit's row stays zero.
        std::vector<float> trans(25, 0.0f);
        trans[1] = 1.0f;
        // Each emitting state stays with 0.6 or moves on with 0.4. For i = 3 these are elements 18
        // and 19, the second leading to the exit.
        for (int i = 1; i <= 3; ++i) {
            trans[static_cast<std::size_t>(i * 5 + i)] = 0.6f;
            trans[static_cast<std::size_t>(i * 5 + i + 1)] = 0.4f;
        }
        streams.Set(std::string(1, letters[m]), lipsync::LS_EncodeModel(27, states, false, trans));
    }
    return streams;
}

// Labels and models are set up once before the loop, inside a scope that outlives all passes, so
// their loading is not timed.
void BM_MatchData16Seconds(benchmark::State& state)
{
    std::vector<short> samples = BenchDialogue(16.0);
    lipsync::LS_TestStreams streams = BenchModels(static_cast<int>(state.range(0)));
    lipsync::LipsyncMemoryManager scope;
    lipsync::InitLabel();
    lipsync::Initialise("reclist", "network", "bigram", streams);
    std::vector<DozOduver::OneMouth_t> mouths;
    for (auto _ : state) {
        // Fresh features are made for each pass with the clock stopped, leaving the front end out
        // of the figure. DisposePLR comes after ResumeTiming and does count.
        state.PauseTiming();
        lipsync::DataFile data;
        lipsync::LipSyncEnc(samples.data(), static_cast<int>(samples.size() * 2), &data);
        mouths.clear();
        state.ResumeTiming();
        lipsync::MatchData(&data, mouths, nullptr);
        lipsync::DisposePLR();
    }
    state.counters["segments"] = static_cast<double>(mouths.size());
    state.counters["x_real_time"] = benchmark::Counter(16.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MatchData16Seconds)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Keeps each clip after its first use, so synthesis is paid once per length; 4000 and 60000 serve
// both the engine and pocketsphinx. The returned reference stays valid when other lengths are
// added, because std::map does not move its elements.
std::vector<short> const& BenchClipSamples(int milliseconds)
{
    static std::map<int, std::vector<short>> clips;
    auto& samples = clips[milliseconds];
    if (samples.empty())
        samples = BenchDialogue(milliseconds / 1000.0);
    return samples;
}

// Engine alone (the entry's chunk loop without a window) or the entry.
void BM_ComputeLipSync(benchmark::State& state)
{
    int const seconds = static_cast<int>(state.range(0));
    bool const window = state.range(1) != 0;
    std::vector<short> const& samples = BenchClipSamples(seconds * 1000);
    UT_SharedPtr<MMX_SoundData> sound(new MMX_SoundData);
    std::string const wave = lipsync::LS_WaveBytes(samples, 8000);
    sound->ImportFile_priv(wave.data(), static_cast<unsigned long>(wave.size()), UT_String("bench.wav"));
    MMX_SoundBufferDesc desc;
    desc.out = static_cast<float>(seconds);
    // The stop is in frames at 24 a second, 96 for 4 s, and matches the rate given to both
    // branches below.
    desc.stop = static_cast<std::uint32_t>(seconds * 24);
    std::unique_ptr<MMX_SoundBuffer> clip(MMX_SoundBuffer::Create(sound, desc));
    // The cell gets a plain pointer, so the clip is declared first and is destroyed after it.
    AS_DopeSheetSoundCell cell(clip.get());
    for (auto _ : state) {
        if (window) {
            LipSyncAlgorithm::ComputeLipSync(&cell, 24.0, PL_Window());
        } else {
            lipsync::LipsyncMemoryManager scope;
            std::vector<short> chunk(128000);
            std::vector<DozOduver::OneMouth_t> mouths;
            std::vector<int> frames;
            // The last chunk may be short: 60 s is 480000 samples, three full chunks and one of
            // 96000. Only n samples are passed on, so what the previous chunk left behind them is
            // not decoded.
            for (std::size_t at = 0; at < samples.size(); at += chunk.size()) {
                std::size_t const n = std::min(chunk.size(), samples.size() - at);
                std::copy_n(samples.begin() + static_cast<long>(at), n, chunk.begin());
                DozOduver::DecodeSound(chunk.data(), n * 2, mouths, nullptr);
                DozOduver::TimeList2FrameList(mouths, 24.0f, frames);
            }
            // Runs while the memory scope is still open, the same order as in
            // LipSyncAlgorithm::ComputeLipSync.
            DozOduver::Dispose();
            benchmark::DoNotOptimize(frames.data());
        }
    }
    // The entry returns nothing and marks the cell invalid on a cancel or an engine error, so a
    // failed run would otherwise pass for a very fast one.
    if (window && !cell.LipSyncIsValid())
        state.SkipWithError("the clip got no valid mouths");
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(seconds), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ComputeLipSync)
    ->Args({4, 0})
    ->Args({4, 1})
    ->Args({60, 0})
    ->Args({60, 1})
    ->Args({600, 0})
    ->Args({600, 1})
    ->ArgNames({"seconds", "window"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_PocketsphinxPhones(benchmark::State& state)
{
    int const milliseconds = static_cast<int>(state.range(0));
    std::vector<short> const& samples = BenchClipSamples(milliseconds);
    // Built outside the loop, so loading the model is not timed.
    lipsync::LS_PhoneDecoder decoder(CELVANE_SPHINX_MODEL);
    for (auto _ : state) {
        std::vector<int> codes;
        // In the engine's chunks of 16 s, as the same audio reaches it.
        for (std::size_t at = 0; at < samples.size(); at += 128000) {
            // The end is held to the clip's length, since an iterator past it would be undefined
            // behaviour.
            std::vector<short> chunk(samples.begin() + static_cast<long>(at),
                                     samples.begin() +
                                         static_cast<long>(std::min(samples.size(), at + 128000)));
            std::vector<int> some = decoder.Codes(chunk, 24.0);
            codes.insert(codes.end(), some.begin(), some.end());
        }
        benchmark::DoNotOptimize(codes.data());
    }
    // Dividing by 1000.0 keeps the fraction: 250 ms counts as 0.25 s, where whole numbers would
    // give 0.
    state.counters["x_real_time"] =
        benchmark::Counter(milliseconds / 1000.0, benchmark::Counter::kIsIterationInvariantRate);
}
// Its phone search runs slower than real time: 10 min would take over an hour.
// The clip's length is in milliseconds.
BENCHMARK(BM_PocketsphinxPhones)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(60000)
    ->ArgName("ms")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

// The window runs create a Qt widget, which needs a QApplication first; BENCHMARK_MAIN alone would
// make none.
int main(int argc, char** argv)
{
    return UI_RunWidgetBenchmarks(argc, argv);
}
