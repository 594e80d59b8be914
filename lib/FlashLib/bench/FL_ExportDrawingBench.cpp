// The SWF shape of one drawing of 1,000, 5,000 and 20,000 short strokes that
// never touch (a grid of cells, one stroke each): cleaned up, lowered,
// ordered for the fewest pen moves and written as one shape. The time of a
// stroke should not grow with the drawing.

#include "AS_DopeSheetDrawingObj.h"
#include "CM_PaletteList.h"
#include "FL_ExportBitmap.h"
#include "FL_ExportDrawing.h"
#include "FL_ExportMatrix.h"
#include "GR_Layer.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "VectorModelTestUtil.h"
#include "flaColorXForm.h"
#include "flaMatrix.h"
#include "flaMovie.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ExportSeparateStrokes(benchmark::State& state)
{
    int const count = static_cast<int>(state.range(0));
    auto* content = new GR_VectorDrawingObj();
    GR_Layer& layer = vectortest::AddLayer(*content);
    for (int i = 0; i < count; ++i) {
        double const x = (i % 200) * 25.0 - 2500.0;
        double const y = (i / 200) * 25.0 - 2500.0;
        GR_StrokeData data = vectortest::Data(vectortest::Polyline({{x, y}, {x + 10.0, y + 5.0}}));
        data.m_lineStyle = GR_LineStyle(GR_LineStyle::ThickLine, CM_PaletteList::kDefaultColorId, 2.0f);
        auto* stroke = new GR_VectorStroke(data, &layer);
        if (!layer.Insert(stroke))
            delete stroke;
    }
    AS_DopeSheetDrawingObj drawing;
    drawing.SetDrawingObj(content);
    CM_PaletteList palettes(true);
    VS_Matrix const m12 = Get12FieldsToFlashTransformation(4.0 / 3.0);
    for (auto _ : state) {
        flaMovie movie;
        movie.SetFrameSize(640, 480);
        movie.CreateFrames(1);
        FL_ExportBitmap bitmaps(movie, 80, m12, nullptr);
        FL_ExportDrawing shapes(movie, bitmaps, palettes, m12, nullptr, AS_DopeSheetId(1));
        unsigned depth = 1;
        bool const placed = shapes.ExportDrawing(*movie.GetFrame(0), depth, UT_String("Grid"), &drawing,
                                                 flaMatrix(), 0, flaColorXForm(), 0, 1.0f, false);
        if (!placed)
            state.SkipWithError("the drawing was not placed");
        benchmark::DoNotOptimize(depth);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ExportSeparateStrokes)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
