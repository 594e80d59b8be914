// The bit writer on the shape's hot path: a million general straight edges
// (five bit fields each), with and without a size observer, beside a memcpy
// of the bytes they make; reading them back; and compressing a 50 MB body
// as a movie file is written.

#include "PL_FileSpec.h"
#include "UT_String.h"
#include "flaDump.h"
#include "flaRead.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// Times the bit writer and reader on one repeatable stream of pseudo-random edges. RandomEdges
// makes the input and WriteEdges encodes it for all four benchmarks, so the write, copy, read and
// compress figures refer to the same record layout. Except in BM_WriteEdges, the encoding is done
// once, before the timed loop. A field changed in WriteEdges must also change in the read loop of
// BM_ReadEdges and in the 35 bits that BM_CompressBody counts on.
struct Edge
{
    int dx;
    int dy;
};

std::vector<Edge> RandomEdges(std::int64_t count)
{
    // The fixed seed gives the same edges on every run, so timings can be compared.
    std::mt19937 random(1);
    std::uniform_int_distribution<int> delta(-4000, 4000);
    std::vector<Edge> edges(static_cast<std::size_t>(count));
    for (Edge& edge : edges)
        edge = {delta(random), delta(random)};
    return edges;
}

void WriteEdges(flaDump& writer, std::vector<Edge> const& edges)
{
    for (Edge const& edge : edges) {
        writer.Bit(true);
        writer.Bit(true);
        // The 4-bit field holds the width less 2: 12 announces 14-bit deltas, which hold -8192 to
        // 8191 and so the whole range of RandomEdges.
        writer.UBits(12, 4);
        writer.Bit(true);
        writer.SBits(edge.dx, 14);
        writer.SBits(edge.dy, 14);
    }
    writer.PadLastByte();
}

struct CountingObserver : flaDump::SizeCallback
{
    // The mask keeps the index inside the eight counters: code 3 counts in bits[3], and code 11
    // would too.
    void ReportBits(unsigned int costCode, unsigned int bitCount) override { bits[costCode & 7] += bitCount; }
    unsigned long bits[8] = {};
};

void BM_WriteEdges(benchmark::State& state)
{
    const std::vector<Edge> edges = RandomEdges(state.range(0));
    CountingObserver observer;
    const bool observed = state.range(1) != 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new writer for each pass puts the growth of its buffer in the measured time.
        flaDump writer(640, observed ? &observer : nullptr);
        writer.SetCostCode(3);
        WriteEdges(writer, edges);
        bytes = writer.GetBytes().size();
        benchmark::DoNotOptimize(writer.GetBytes().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.SetLabel(observed ? "with size observer" : "without observer");
}
BENCHMARK(BM_WriteEdges)->ArgsProduct({{1000, 1'000'000}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_MemcpyOfTheEdgeBytes(benchmark::State& state)
{
    flaDump writer(640, nullptr);
    WriteEdges(writer, RandomEdges(state.range(0)));
    std::vector<unsigned char> const& source = writer.GetBytes();
    std::vector<unsigned char> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_MemcpyOfTheEdgeBytes)->Arg(1000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ReadEdges(benchmark::State& state)
{
    flaDump writer(640, nullptr);
    WriteEdges(writer, RandomEdges(state.range(0)));
    std::vector<unsigned char> const& bytes = writer.GetBytes();
    for (auto _ : state) {
        // The reader copies the bytes as it is made, so each pass times that copy too. Their first
        // bit is 1, so they cannot begin with 'C' and be taken for a compressed file.
        flaRead reader(static_cast<int>(bytes.size()), bytes.data());
        std::int64_t sum = 0;
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            reader.GetBits(2);
            const long bits = static_cast<long>(reader.GetBits(4)) + 2;
            reader.GetBits(1);
            sum += reader.GetSBits(bits);
            sum += reader.GetSBits(bits);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadEdges)->Arg(1000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// A movie-like body: tags of shape records, which compress as real movies do.
void BM_CompressBody(benchmark::State& state)
{
    flaDump writer(640, nullptr);
    // An edge takes 35 bits: the body is as large as asked.
    const std::int64_t edges = state.range(0) * 8 / 35;
    // WriteFileOnDisk keeps these eight header bytes out of the compression.
    writer.ChunkDump("FWS\x06\0\0\0\0", 8);
    WriteEdges(writer, RandomEdges(edges));
    QTemporaryDir folder;
    const PL_FileSpec path(UT_String(folder.filePath("movie.swf")));
    for (auto _ : state) {
        // Set again for each pass, as the call turns it to false when it writes the plain form.
        bool compress = true;
        benchmark::DoNotOptimize(writer.WriteFileOnDisk(path, compress));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * writer.GetBytes().size()));
}
BENCHMARK(BM_CompressBody)->Arg(64 << 10)->Arg(50 << 20)->Unit(benchmark::kMillisecond);

} // namespace
