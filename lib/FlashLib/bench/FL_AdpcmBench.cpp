// ADPCM at 5 bits on ten minutes of 22 kHz stereo (a smaller run too):
// encoding, decoding, and libavcodec's adpcm_swf decoding the same data.

#include "FL_Adpcm.h"
#include "FL_AvSwfDecoder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Interleaves two sine waves of different pitch, one for each channel. The peaks of 12000 and 9000
// fit in 16 bits, so the casts cannot overflow.
std::vector<short> Stereo(std::int64_t frames)
{
    std::vector<short> samples(static_cast<std::size_t>(frames) * 2);
    for (std::int64_t i = 0; i < frames; ++i) {
        samples[static_cast<std::size_t>(2 * i)] = static_cast<short>(12000 * std::sin(i * 0.031));
        samples[static_cast<std::size_t>(2 * i + 1)] = static_cast<short>(9000 * std::sin(i * 0.017 + 1));
    }
    return samples;
}

std::vector<unsigned char> Encoded(std::vector<short> const& samples, unsigned frames)
{
    // Two 5-bit codes take 1.25 bytes a frame, so two bytes a frame leave ample room; the count
    // returned by Compress then trims the buffer.
    std::vector<unsigned char> out(2u * frames + 6);
    FL_Adpcm encoder(true, 5);
    out.resize(encoder.Compress(samples.data(), out.data(), frames));
    return out;
}

void BM_AdpcmEncode(benchmark::State& state)
{
    const unsigned frames = static_cast<unsigned>(state.range(0));
    const std::vector<short> samples = Stereo(frames);
    std::vector<unsigned char> out(2u * frames + 6);
    for (auto _ : state) {
        // A new encoder for each pass keeps the adaptive state of one pass out of the next.
        FL_Adpcm encoder(true, 5);
        benchmark::DoNotOptimize(encoder.Compress(samples.data(), out.data(), frames));
    }
    state.SetItemsProcessed(state.iterations() * frames);
}

void BM_AdpcmDecode(benchmark::State& state)
{
    const unsigned frames = static_cast<unsigned>(state.range(0));
    const std::vector<unsigned char> data = Encoded(Stereo(frames), frames);
    std::vector<short> out(2u * frames);
    for (auto _ : state) {
        // An SWF ADPCM stream states its own code width at the start, so 0 is passed here instead
        // of the encoder's 5.
        FL_Adpcm decoder(true, 0);
        decoder.Decompress(data.data(), data.size(), out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * frames);
}

// The call takes no output buffer, so whatever it sets up for its result is timed, unlike in
// BM_AdpcmDecode, where the buffer is made once before the loop.
void BM_LibavcodecAdpcmSwfDecode(benchmark::State& state)
{
    const unsigned frames = static_cast<unsigned>(state.range(0));
    const std::vector<unsigned char> data = Encoded(Stereo(frames), frames);
    for (auto _ : state)
        benchmark::DoNotOptimize(FL_AvDecodeSwfAdpcm(data.data(), static_cast<int>(data.size()), 2).size());
    state.SetItemsProcessed(state.iterations() * frames);
}

// Ten minutes at 22050 Hz.
constexpr std::int64_t kTenMinutes = 22050 * 600;
// The short run is one second of sound, the long one 13,230,000 frames.
BENCHMARK(BM_AdpcmEncode)->Arg(22050)->Arg(kTenMinutes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdpcmDecode)->Arg(22050)->Arg(kTenMinutes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibavcodecAdpcmSwfDecode)->Arg(22050)->Arg(kTenMinutes)->Unit(benchmark::kMillisecond);

} // namespace
