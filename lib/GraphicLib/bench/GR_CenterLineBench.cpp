// Centre lines of a whole layer through the editing access: 500 filled
// regions (50 for the quick check), without and with the colour phase (the
// layer colouring itself).

#include "GR_CenterLineExtractor.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

// A drawing whose one layer holds `regions` filled blobs of 40 points each,
// in five colours.
std::unique_ptr<GR_VectorDrawingObj> BlobDrawing(GR_DrawingAccess& access, GR_Layer*& layer, int regions)
{
    auto drawing = std::make_unique<GR_VectorDrawingObj>();
    access.SetCurrentDrawing(drawing.get());
    std::mt19937 engine(23);
    std::uniform_real_distribution<double> radius(20.0, 45.0);
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    layer = access.CreateLayerAbove(GR_Layer::Default, nullptr);
    GR_StrokeData data;
    data.m_lineStyle = GR_LineStyle(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(1), 0.0f);
    for (int i = 0; i < regions; ++i) {
        GR_Point2d const centre(100.0 * (i % 25), 100.0 * (i / 25));
        data.m_path.Clear();
        for (int k = 0; k <= 40; ++k) {
            double const angle = 2.0 * M_PI * (k % 40) / 40.0;
            double const r = k == 40 ? data.m_path.GetFromPoint().GetDistance(centre) : radius(engine);
            data.m_path.Append({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)}, true);
        }
        access.Insert(data, layer);
    }
    access.EndOperations(true);
    for (int i = 0; i < regions; ++i) {
        GR_Point2d const centre(100.0 * (i % 25), 100.0 * (i / 25));
        if (GR_Contour* face = layer->FindContainingContour(centre))
            face->SetContourColor(GR_Color::CreateWith(CM_ColorId_t(i % 5)));
    }
    return drawing;
}

// First argument 0: centre lines only; 1: cut and coloured by the layer
// itself. Second: the regions.
void BM_CenterLinesOfLayer(benchmark::State& state)
{
    bool const colourPhase = state.range(0) != 0;
    int const regions = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        GR_DrawingAccess access;
        GR_Layer* layer = nullptr;
        std::unique_ptr<GR_VectorDrawingObj> const drawing = BlobDrawing(access, layer, regions);
        GR_LineStyle style(GR_LineStyle::ThickLine, CM_ColorId_t(0), 2.0f);
        state.ResumeTiming();

        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        GR_CenterLineExtractor().ExtractCenterLine(colourPhase ? layer : nullptr, layer, nullptr, style,
                                                   access, 1.0, 3, nullptr);
        access.EndOperations(true);
        benchmark::DoNotOptimize(drawing->GetLayerCount());
    }
}
BENCHMARK(BM_CenterLinesOfLayer)
    ->Args({0, 50})
    ->Args({0, 500})
    ->Args({1, 500})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
