// Cost of closing editing batches, of building a layer's contours and of the
// geometric index queries, on layers of thousands of short random strokes;
// of inserting, one at a time, the strokes of a star meeting at one joint; and
// of closing a batch of near-parallel strokes.

#include "GR_DrawingAccess.h"
#include "GR_GeometricHashTable.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LineStyle.h"
#include "GR_Segment2d.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace {

constexpr double kExtent = 3000.0;

// A short wandering polyline of three points.
GR_StrokeData RandomStroke(std::mt19937& engine)
{
    std::uniform_real_distribution<double> start(0.0, kExtent);
    std::uniform_real_distribution<double> step(-20.0, 20.0);
    GR_StrokeData data;
    // Drawn lines: a batch removes strokes that neither show nor bound a fill,
    // and a layer it leaves empty goes with them.
    data.m_lineStyle.SetLineType(GR_LineStyle::ZeroWidthLine);
    GR_Point2d p(start(engine), start(engine));
    for (int k = 0; k < 3; ++k) {
        data.m_path.Append(p, true);
        p = GR_Point2d(p.x + step(engine), p.y + step(engine));
    }
    return data;
}

struct Scene
{
    GR_VectorDrawingObj drawing;
    GR_Layer* layer = nullptr;
    GR_DrawingAccess access;

    explicit Scene(int strokes, unsigned seed = 5)
    {
        layer = new GR_Layer(&drawing, GR_Layer::Default);
        UT_NodePosition at;
        at.Append(0);
        at.Append(0);
        drawing.InsertNodeAt(at, *new GR_LayerNode(layer));
        access.SetCurrentDrawing(&drawing);
        Add(strokes, seed);
    }

    void Add(int strokes, unsigned seed)
    {
        std::mt19937 engine(seed);
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        for (int i = 0; i < strokes; ++i)
            access.Insert(RandomStroke(engine), layer);
        access.EndOperations(true);
    }
};

// Arguments: the batch's strokes, the layer's strokes before it.
void BM_CloseBatchIntoLayer(benchmark::State& state)
{
    int const batch = static_cast<int>(state.range(0));
    int const before = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(before);
        state.ResumeTiming();
        scene->Add(batch, 17);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CloseBatchIntoLayer)
    ->Args({100, 500})
    ->Args({1000, 5000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_BuildContoursOfLayer(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.layer->ResetTopology();
        benchmark::DoNotOptimize(scene.layer->GetNumContours());
    }
}
BENCHMARK(BM_BuildContoursOfLayer)->Arg(600)->Arg(6000)->Unit(benchmark::kMillisecond); // strokes

// Arguments: 0 by box, 1 by segment; the layer's strokes.
void BM_IndexQueries(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(1)));
    GR_GeometricHashTable const* index = scene.access.GetGeometricIndex();
    std::mt19937 engine(3);
    std::uniform_real_distribution<double> coordinate(0.0, kExtent);
    bool const byBox = state.range(0) == 0;
    for (auto _ : state) {
        GR_Point2d const p(coordinate(engine), coordinate(engine));
        if (byBox) {
            GR_Box2d box;
            box.AddClosed(p);
            box.AddClosed(GR_Point2d(p.x + 50.0, p.y + 50.0));
            std::set<GR_VectorStroke*> strokes;
            index->RangeQuery(box, strokes);
            benchmark::DoNotOptimize(strokes.size());
        } else {
            std::vector<GR_GeometricHashTable::IndexStrokeSegment> records;
            index->RangeQuery(GR_Segment2d(p, GR_Point2d(coordinate(engine), coordinate(engine))), records,
                              0);
            benchmark::DoNotOptimize(records.size());
        }
    }
    state.SetLabel(byBox ? "50 x 50 box" : "random segment");
}
BENCHMARK(BM_IndexQueries)->Args({0, 600})->Args({0, 6000})->Args({1, 6000});

// Each stroke finds its place in the ring of the centre; the order is
// scrambled so that the places spread around it.
void BM_InsertStarOneStrokeAtATime(benchmark::State& state)
{
    int const count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Scene scene(0);
        for (int k = 0; k < count; ++k) {
            double const angle = 2.0 * M_PI * ((k * 7919) % count) / count;
            GR_StrokeData data;
            data.m_path.Append(GR_Point2d(0.0, 0.0), true);
            data.m_path.Append(GR_Point2d(1000.0 * std::cos(angle), 1000.0 * std::sin(angle)), true);
            scene.layer->Insert(data);
        }
        benchmark::DoNotOptimize(scene.layer->GetStrokeCount());
    }
}
BENCHMARK(BM_InsertStarOneStrokeAtATime)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

// Copies of one S-shaped curve a thousandth apart, closed in one batch: every
// stroke meets every other along its whole length, the worst case of the
// crossing search.
void BM_CloseBatchOfNearParallelStrokes(benchmark::State& state)
{
    int const count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Scene scene(0);
        scene.access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        for (int k = 0; k < count; ++k) {
            double const dy = 0.001 * k;
            GR_StrokeData data;
            data.m_lineStyle.SetLineType(GR_LineStyle::ZeroWidthLine);
            data.m_path.Append(GR_Point2d(0, dy), true);
            data.m_path.Append(GR_Point2d(100, 300 + dy), false);
            data.m_path.Append(GR_Point2d(200, -300 + dy), false);
            data.m_path.Append(GR_Point2d(300, dy), true);
            scene.access.Insert(data, scene.layer);
        }
        scene.access.EndOperations(true);
        benchmark::DoNotOptimize(scene.layer->GetStrokeCount());
    }
}
BENCHMARK(BM_CloseBatchOfNearParallelStrokes)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);

} // namespace
