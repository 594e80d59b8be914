// What picking and selection tools ask of a drawing: the nearest stroke to
// 1,000 points and 100 lasso selections on a layer of 1,000 and 10,000 wavy
// strokes; and merging 10 and 50 overlapping layers of filled squares and
// lines into as few layers as their overlaps allow.

#include "GR_BezierPath2d.h"
#include "GR_Color.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LineStyle.h"
#include "GR_Merge.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_NodePosition.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <utility>

namespace {

// Appends a new default layer after those already in the drawing: the position is 0 for the root,
// then the root's child count as the index. With no root node yet the index is 0, and a third
// layer gets 2. BuildLayers relies on this to stack its layers in order.
GR_Layer* AddLayer(GR_VectorDrawingObj& drawing)
{
    auto* layer = new GR_Layer(&drawing, GR_Layer::Default);
    UT_NodePosition position(0);
    position.Append(drawing.GetRootnode() ? drawing.GetRootnode()->CountImmediateChildren() : 0);
    drawing.InsertNodeAt(position, *new GR_LayerNode(layer));
    return layer;
}

void Add(GR_Layer* layer, GR_StrokeData const& data)
{
    // When Insert returns false the stroke was not taken and still belongs to this function, which
    // deletes it.
    auto* stroke = new GR_VectorStroke(data, layer);
    if (!layer->Insert(stroke))
        delete stroke;
}

// Short wavy strokes in a square grid 4,000 units wide.
struct Strokes
{
    explicit Strokes(int count)
    {
        GR_Layer* layer = AddLayer(drawing);
        // The root is rounded down, so there can be more rows than columns: 1,000 strokes give 31
        // columns, cells of about 129 units and 33 rows, the last holding 8 strokes at a y of
        // about 2,129. 10,000 strokes fill 100 by 100 cells of 40 units exactly.
        int const side = static_cast<int>(std::sqrt(static_cast<double>(count)));
        double const cell = 4000.0 / side;
        for (int i = 0; i < count; ++i) {
            double const x = -2000.0 + (i % side) * cell;
            double const y = -2000.0 + (i / side) * cell;
            GR_StrokeData data;
            data.m_lineStyle = GR_LineStyle(GR_LineStyle::ThickLine, CM_ColorId_t(1), 1.0f);
            data.m_path.Append(GR_Point2d(x, y), true);
            // The control points lie 0.4 of a cell to either side of the base line and the curve
            // ends at 0.8 of the cell, so neighbouring strokes do not touch.
            data.m_path.Append(GR_Point2d(x + cell * 0.3, y + cell * 0.4), false);
            data.m_path.Append(GR_Point2d(x + cell * 0.6, y - cell * 0.4), false);
            data.m_path.Append(GR_Point2d(x + cell * 0.8, y), true);
            Add(layer, data);
        }
        access.SetCurrentDrawing(&drawing);
        access.LoadMatrix(); // the index, built before timing
    }

    // Declared before access, which is given its address, so that it is built first and destroyed
    // last.
    GR_VectorDrawingObj drawing;
    GR_DrawingAccess access;
};

Strokes& StrokesOf(int count)
{
    // Each count is built once and shared by the nearest-stroke and lasso benchmarks; the map is
    // never deleted, so no drawing is torn down at exit.
    static auto* const made = new std::map<int, std::unique_ptr<Strokes>>;
    std::unique_ptr<Strokes>& strokes = (*made)[count];
    if (!strokes)
        strokes = std::make_unique<Strokes>(count);
    return *strokes;
}

void BM_NearestStroke(benchmark::State& state)
{
    Strokes& strokes = StrokesOf(static_cast<int>(state.range(0)));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-2000.0, 2000.0);
    std::vector<GR_Point2d> points;
    for (int i = 0; i < 1000; ++i)
        points.emplace_back(coordinate(random), coordinate(random));
    double found = 0.0;
    for (auto _ : state)
        for (GR_Point2d const& p : points) {
            std::pair<GR_VectorStroke*, double> out;
            // 400 spans about three cells of the 1,000-stroke grid and ten of the 10,000-stroke
            // one. The sum runs over all passes, and the counter divides it by their number.
            found += strokes.access.GetClosestPoint(p, 400.0, out) ? 1.0 : 0.0;
        }
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NearestStroke)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LassoSelection(benchmark::State& state)
{
    Strokes& strokes = StrokesOf(static_cast<int>(state.range(0)));
    std::vector<GR_BezierPath2d> lassos;
    for (int i = 0; i < 100; ++i) {
        // Lassos start 380 units apart and measure 320 either way, so they do not overlap.
        double const x = -2000.0 + (i % 10) * 380.0;
        double const y = -2000.0 + (i / 10) * 380.0;
        GR_BezierPath2d lasso;
        for (GR_Point2d const& p :
             {GR_Point2d(x, y), GR_Point2d(x + 300, y + 50), GR_Point2d(x + 250, y + 320),
              GR_Point2d(x - 20, y + 280), GR_Point2d(x, y)})
            lasso.Append(p, true);
        lassos.push_back(lasso);
    }
    double selected = 0.0;
    for (auto _ : state)
        for (GR_BezierPath2d const& lasso : lassos) {
            // A fresh set for each lasso; a stroke taken by two lassos therefore counts twice in
            // the sum.
            GR_StrokeSet out;
            strokes.access.GetIntersectingVectorStroke(lasso, out, true);
            selected += static_cast<double>(out.size());
        }
    state.counters["selected"] = benchmark::Counter(selected, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LassoSelection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Layers alternating a filled square and a line, each shifted over the one
// below, with every fifth layer apart from the rest.
void BuildLayers(GR_VectorDrawingObj& drawing, int count)
{
    for (int i = 0; i < count; ++i) {
        GR_Layer* layer = AddLayer(drawing);
        // Layers 0 to 3 start at 0, 10, 20 and 30 and overlap, while layer 4 starts at 1,040. With
        // 50 layers the main group ends at 580, still clear of that.
        double const x = (i % 5 == 4 ? 1000.0 : 0.0) + i * 10.0;
        GR_StrokeData data;
        if (i % 2 == 0) {
            for (GR_Point2d const& p : {GR_Point2d(x, 0), GR_Point2d(x + 100, 0), GR_Point2d(x + 100, 100),
                                        GR_Point2d(x, 100), GR_Point2d(x, 0)})
                data.m_path.Append(p, true);
            data.m_colors[0] = GR_Color::CreateWith(CM_ColorId_t(2 + i % 3));
        } else {
            data.m_path.Append(GR_Point2d(x, 50), true);
            data.m_path.Append(GR_Point2d(x + 100, 60), true);
            data.m_lineStyle = GR_LineStyle(GR_LineStyle::ThickLine, CM_ColorId_t(1 + i % 2), 2.0f);
        }
        Add(layer, data);
    }
}

void BM_MergeOverlappingLayers(benchmark::State& state)
{
    int layers = 0;
    for (auto _ : state) {
        // Merging changes the drawing, so every pass needs a new one, built with the clock
        // stopped.
        state.PauseTiming();
        auto drawing = std::make_unique<GR_VectorDrawingObj>();
        BuildLayers(*drawing, static_cast<int>(state.range(0)));
        GR_DrawingAccess access;
        access.SetCurrentDrawing(drawing.get());
        state.ResumeTiming();
        GR_Merge(access).Merge(nullptr);
        // Reset in each pass, so the counter shows the layers left by the last merge, not a sum.
        layers = 0;
        for (GR_LayerNode* node = drawing->LayerBegin(); node; node = node->GetNextLayerNode())
            ++layers;
    }
    state.counters["layers"] = layers;
}
BENCHMARK(BM_MergeOverlappingLayers)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
