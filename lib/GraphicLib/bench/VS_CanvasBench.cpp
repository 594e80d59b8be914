// The canvas core: recording a million primitives into one object (10,000
// for the quick check; beside a plain copy of as many bytes), replaying a 10,000-primitive object onto a
// canvas that only counts, and cache lookups among 10,000 ids at 5 scales.

#include "CGraphicOps.h"
#include "CountingCanvas.h"
#include "VS_Canvas.h"
#include "VS_CanvasObj.h"
#include "VS_CanvasObjManager.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Triangles of three vertices, one colour each, as the layer renderer emits.
void RecordTriangles(VS_CanvasObjBuilder& b, int count)
{
    for (int i = 0; i < count; ++i) {
        float const x = static_cast<float>(i % 1000);
        float const y = static_cast<float>(i / 1000);
        b.BeginTriangleList();
        b.AddColor(VS_RGBA(static_cast<std::uint8_t>(i), 0, 0, 255));
        b.AddVertice(VS_Vector(x, y, 0));
        b.AddVertice(VS_Vector(x + 1, y, 0));
        b.AddVertice(VS_Vector(x, y + 1, 0));
        b.EndObject();
    }
}

void BM_RecordPrimitives(benchmark::State& state)
{
    CountingCanvas canvas;
    int const count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        canvas.Builder().Begin(false);
        RecordTriangles(canvas.Builder(), count);
        std::unique_ptr<VS_CanvasObj> object(canvas.Builder().End());
        benchmark::DoNotOptimize(object->PrimitiveEnd());
    }
}
BENCHMARK(BM_RecordPrimitives)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The same bytes the recording produces (records, vertices, colours), copied.
void BM_MemcpyPrimitivesBytes(benchmark::State& state)
{
    std::size_t const bytes =
        static_cast<std::size_t>(state.range(0)) * (28 + 3 * sizeof(VS_Vector) + sizeof(VS_RGBA));
    std::vector<unsigned char> source(bytes, 1);
    std::vector<unsigned char> target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyPrimitivesBytes)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// 10,000 recorded triangles drawn that many times (argument; 100 for real
// runs, 10 first for the quick check).
void BM_Replay10000Primitives(benchmark::State& state)
{
    int const times = static_cast<int>(state.range(0));
    CountingCanvas canvas;
    canvas.Builder().Begin(false);
    RecordTriangles(canvas.Builder(), 10'000);
    std::unique_ptr<VS_CanvasObj> object(canvas.Builder().End());
    CGraphicOps ops(nullptr);
    ops.SetVisualCanvas(&canvas);
    for (auto _ : state) {
        for (int i = 0; i < times; ++i)
            object->Draw(ops, nullptr, true, VS_Vector(-1e6f, -1e6f, 0), VS_Vector(1e6f, 1e6f, 0), 0xFF);
        benchmark::DoNotOptimize(canvas.vertices);
    }
}
BENCHMARK(BM_Replay10000Primitives)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// A do-nothing shader, so that lookups measure the cache alone.
class Empty : public VS_Shader
{
public:
    void Draw(CGraphicOps&, VS_ColorTransform*, bool, VS_Vector const&, VS_Vector const&,
              unsigned char) override
    {
    }
    unsigned UsedMemory() const override { return 0; }
};

void BM_CacheLookups10000Ids5Scales(benchmark::State& state)
{
    VS_CanvasObjIdCounter ids;
    VS_CanvasObjManager cache(ids);
    float const scales[5] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    for (int i = 0; i < 10'000; ++i) {
        VS_CanvasObjId const id = cache.GetUniqueId();
        for (float scale : scales)
            cache.AddCanvasObj(id, SmPtr<VS_Shader>(new Empty), scale);
    }
    VS_CanvasObjId id = 1;
    for (auto _ : state) {
        // Between stored scales, so the nearest-scale walk runs.
        benchmark::DoNotOptimize(cache.GetCanvasObj(id, 1.4f, 3.0f));
        id = id % 10'000 + 1;
    }
}
BENCHMARK(BM_CacheLookups10000Ids5Scales);

} // namespace
