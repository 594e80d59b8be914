// The show-strokes display built from the current drawing: a mesh of
// unpainted hairlines whose strokes meet four at a joint (green marks) and
// end freely along its border (red marks). Sizes: 1,000 and 10,000 strokes.

#include "DT_BenchProject.h"
#include "DT_BenchView.h"
#include "DT_ShowStroke.h"
#include "DT_VectorToolContext.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "VectorModelTestUtil.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A square mesh of about the given number of unit segments, each a stroke.
void FillWithMesh(GR_VectorDrawingObj& drawing, int strokes)
{
    GR_Layer& layer = vectortest::AddLayer(drawing);
    const int side = static_cast<int>(std::ceil(std::sqrt(strokes / 2.0)));
    const double step = (DT_BenchView::kHeight - 100.0) / side;
    auto add = [&](GR_Point2d const& from, GR_Point2d const& to) {
        GR_StrokeData data;
        data.m_lineStyle = GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(1), 0.0f);
        data.m_path.Append(from, true);
        data.m_path.Append(to, true);
        auto* stroke = new GR_VectorStroke(data, &layer);
        if (!layer.Insert(stroke))
            delete stroke;
    };
    int made = 0;
    for (int row = 0; row < side && made < strokes; ++row)
        for (int column = 0; column < side && made < strokes; ++column) {
            const GR_Point2d at(50.0 + column * step, 50.0 + row * step);
            add(at, GR_Point2d(at.x + step, at.y));
            add(at, GR_Point2d(at.x, at.y + step));
            made += 2;
        }
}

void BM_ShowStrokesBuild(benchmark::State& state)
{
    DT_BenchProject project;
    DT_BenchView view;
    DT_VectorToolContext& context = project.manager->GetVectorToolContext();
    auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(context.LoadDrawingObj(nullptr));
    FillWithMesh(*drawing, static_cast<int>(state.range(0)));
    DT_ShowStroke display;
    for (auto _ : state)
        display.Build(view.ops);
    state.counters["paths"] = static_cast<double>(display.GetPaths().size());
    state.counters["marks"] = static_cast<double>(display.GetInterestPoints().size());
    project.manager.reset();
}
BENCHMARK(BM_ShowStrokesBuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
