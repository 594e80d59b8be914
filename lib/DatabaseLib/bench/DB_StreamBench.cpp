// Throughput of the object stream over a memory stream, beside a plain memcpy
// of the same number of bytes.

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_MemFile.h"
#include "DB_UtilityEncodings.h"
#include "UT_ShareBase.h"
#include "UT_SharedPtr.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Integer division gives 166,666 rounds, so 999,996 scalars are written and as many read.
constexpr int kScalarRounds = 1'000'000 / 6; // six scalars a round

// Persistent so that a store can write it, and counted so that UT_SharedPtr can hold it.
class BenchShape : public CPersistentObjBase, public UT_ShareBase
{
public:
    static constexpr unsigned short kPersistentTypeId = 60101;
    // Load must take the members in the order Store writes them, since no names go with the
    // values.
    void Store(CPersistentStore& store) const override { store << x << y << flags; }
    void Load(CPersistentStore& store) override { store >> x >> y >> flags; }
    double x = 1.5, y = -2.5;
    int flags = 7;
};

CPersistentType<BenchShape> s_benchShapeType("BenchShape");

void WriteScalars(CPersistentStore& store)
{
    // The casts choose the stored type of each value; ReadScalars must read the same six types in
    // the same order.
    for (int i = 0; i < kScalarRounds; ++i)
        store << i << 0.5 * i << static_cast<short>(i) << (i % 2 == 0) << static_cast<long long>(i) << 0.25f;
}

void ReadScalars(CPersistentStore& store)
{
    int n = 0;
    double d = 0;
    short s = 0;
    bool b = false;
    long long l = 0;
    float f = 0;
    for (int i = 0; i < kScalarRounds; ++i) {
        store >> n >> d >> s >> b >> l >> f;
        // The sum uses all six values, which keeps the compiler from dropping the reads.
        benchmark::DoNotOptimize(n + d + s + b + l + f);
    }
}

void BM_MixedScalarsWriteAndRead(benchmark::State& state)
{
    std::int64_t bytes = 0;
    for (auto _ : state) {
        DB_MemFile file;
        CPersistentStore out(file, true);
        WriteScalars(out);
        // Writing left the position at the end, so the reading store needs the file back at its
        // start.
        file.Reset();
        CPersistentStore in(file, true);
        ReadScalars(in);
        // Counted twice, because each byte is written once and read once.
        bytes += 2 * static_cast<std::int64_t>(file.GetLength());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_MixedScalarsWriteAndRead)->Unit(benchmark::kMillisecond);

// Argument: the objects (100,000; 10,000 for the quick check).
void BM_SharedObjectsWriteAndRead(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    std::vector<UT_SharedPtr<BenchShape>> shapes;
    for (int i = 0; i < objects; ++i)
        shapes.emplace_back(new BenchShape);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        DB_MemFile file;
        {
            // The inner block ends this store before the file is rewound and read.
            CPersistentStore out(file, true);
            for (const auto& shape : shapes)
                out << shape << shape; // the body once, then a reference
        }
        file.Reset();
        // One slot for each stored pointer: 10,000 objects give 20,000 slots, where neighbouring
        // pairs share one object. The vector lives inside the loop, so releasing the objects is
        // timed too.
        std::vector<UT_SharedPtr<BenchShape>> read(2 * static_cast<std::size_t>(objects));
        {
            CPersistentStore in(file, true);
            for (auto& shape : read)
                in >> shape;
        }
        benchmark::DoNotOptimize(read.back().get());
        // The length holds each body once however many pointers refer to it, so the rate is per
        // stored byte, not per pointer.
        bytes += 2 * static_cast<std::int64_t>(file.GetLength());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_SharedObjectsWriteAndRead)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The same byte count as the scalar benchmark, copied out and back in.
void BM_MemcpyOfTheSameBytes(benchmark::State& state)
{
    // Filled once before the loop, so that serialization stays out of the timing.
    DB_MemFile file;
    {
        CPersistentStore out(file, true);
        WriteScalars(out);
    }
    const std::size_t size = file.GetLength();
    std::vector<unsigned char> copy(size), back(size);
    for (auto _ : state) {
        std::memcpy(copy.data(), file.GetBuffer(), size);
        std::memcpy(back.data(), copy.data(), size);
        benchmark::DoNotOptimize(back.data());
        // Makes the compiler treat memory as read and changed, so the copies are really made in
        // each iteration.
        benchmark::ClobberMemory();
    }
    // The factor 2 stands for the two copies, matching the write and read counted by the stream
    // benchmarks.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 *
                            static_cast<std::int64_t>(size));
}
BENCHMARK(BM_MemcpyOfTheSameBytes)->Unit(benchmark::kMillisecond);

} // namespace
