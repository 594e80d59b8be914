// Triangulation throughput: the renderer's fill and the centre-line extraction.

#include "GR_CenterLineExtractor.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LineStyle.h"
#include "GR_QZTriangulation.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_NodePosition.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// A star-shaped ring of n points around centre.
std::vector<GR_Point2d> Ring(std::mt19937& engine, GR_Point2d centre, double rMin, double rMax, int n,
                             bool clockwise)
{
    std::uniform_real_distribution<double> radius(rMin, rMax);
    std::vector<GR_Point2d> ring;
    for (int i = 0; i < n; ++i) {
        // The angle moves steadily round the centre, so the ring cannot cross itself whatever
        // radii are drawn. For n = 4 it takes 0, 90, 180 and 270 degrees, or 360, 270, 180 and 90
        // when clockwise.
        double const angle = 2.0 * M_PI * (clockwise ? n - i : i) / n;
        double const r = radius(engine);
        ring.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
    }
    // The first point is not repeated at the end; a caller that needs a closed path must add it.
    return ring;
}

// An outline of 10,000 vertices (argument; a thousand first for the quick
// check) and 100 holes of 20 vertices, the other way round.
void BM_TriangulatePolygonWithHoles(benchmark::State& state)
{
    std::mt19937 engine(17);
    std::vector<std::vector<GR_Point2d>> paths{
        Ring(engine, {0, 0}, 900, 1000, static_cast<int>(state.range(0)), false)};
    // Hole centres run from -540 to 540 in steps of 120 and radii stay within 40, so holes keep at
    // least 40 units between them. The farthest reach about 804 from the origin, inside the
    // outline's smallest radius of 900.
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j)
            paths.push_back(Ring(engine, {-540.0 + 120 * i, -540.0 + 120 * j}, 20, 40, 20, true));
    }
    for (auto _ : state) {
        // A new triangulation for each pass, so loading the points is timed along with
        // Triangulate.
        GR_QZTriangulation t;
        for (auto const& path : paths) {
            t.m_points.BeginPath();
            for (GR_Point2d const& p : path)
                t.m_points.AddPoint(p);
            t.m_points.EndPath();
        }
        t.Triangulate();
        benchmark::DoNotOptimize(t.m_triangles.data());
    }
}
BENCHMARK(BM_TriangulatePolygonWithHoles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// 500 filled blobs of 40 points each (argument; 50 first for the quick check).
void BM_CenterLinesOfFilledRegions(benchmark::State& state)
{
    std::mt19937 engine(23);
    GR_VectorDrawingObj drawing;
    auto* layer = new GR_Layer(&drawing, GR_Layer::Default);
    UT_NodePosition position;
    position.Append(0);
    position.Append(0);
    drawing.InsertNodeAt(position, *new GR_LayerNode(layer));
    std::vector<GR_Point2d> centres;
    for (int i = 0; i < state.range(0); ++i) {
        // Rows of 25 blobs, 100 units apart; with radii up to 45, neighbours stay at least 10
        // units apart and each keeps its own region.
        GR_Point2d const centre(100.0 * (i % 25), 100.0 * (i / 25));
        centres.push_back(centre);
        GR_StrokeData data;
        std::vector<GR_Point2d> ring = Ring(engine, centre, 20, 45, 40, false);
        // Closes the outline, so that the stroke encloses a region to fill.
        ring.push_back(ring.front());
        for (GR_Point2d const& p : ring)
            data.m_path.Append(p, true);
        layer->Insert(data);
    }
    for (GR_Point2d const& centre : centres) {
        // Colours are set once all outlines are in. Radii are at least 20, so the centre lies
        // inside its blob; a centre without a contour is skipped.
        if (GR_Contour* face = layer->FindContainingContour(centre))
            face->SetContourColor(GR_Color::CreateWith(CM_ColorId_t(1)));
    }
    for (auto _ : state) {
        GR_CenterLineExtractor extractor;
        std::size_t lines = 0;
        for (auto it = layer->GetContourBegin(); it != layer->GetContourEnd(); ++it) {
            std::vector<GR_CenterLineExtractor::CenterLine> out;
            // A contour that ProcessContour turns down leaves out empty and adds no lines.
            if (extractor.ProcessContour(*it))
                extractor.CollectCenterLines(out);
            lines += out.size();
        }
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_CenterLinesOfFilledRegions)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
