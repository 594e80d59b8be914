// The brush from the pointer to the drawing, in a view whose pixels are
// drawing units: a stroke of 100, 1,000 or 10,000 tablet samples with rising
// pressure, 300, 1,000 or 5,000 pixels long, on an empty drawing and on one
// of 20,000 strokes.
// - BM_StrokeToScreen: each sample handed to the brush as a move and its tip
//   painted into the software view canvas (time per move as a counter).
// - BM_ReleaseToCommittedLayer: the release: the stroke rasterised into the
//   one-bit bitmap, traced, fitted and committed as a brush layer with undo.
// - BM_TraceAndFit and BM_Potrace: the tracing of that release alone, ours
//   (outlines traced, smoothed and fitted) beside potrace on the same raster.
// - BM_PencilToBrushWouldPerformWork: the pencil-to-brush command's enabled
//   state on a selection of 50,000 strokes (5,000 for the quick check), asked
//   at every revalidation: none a pencil line (every stroke looked at), or all
//   of them.

#include "CCanvas.h"
#include "CCanvasObjAdapter.h"
#include "CColorList.h"
#include "CDopeSheetObj.h"
#include "CFreehandTool.h"
#include "CGraphicOps.h"
#include "CPenStyle.h"
#include "DT_BenchProject.h"
#include "DT_BrushTool.h"
#include "DT_DrawingSelection.h"
#include "DT_PencilToBrush.h"
#include "DT_Selection.h"
#include "DT_VectorToolContext.h"
#include "GR_Bitmap2Vector.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_StrokeFit.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_UndoRedoManager.h"
#include "VS_Matrix.h"
#include "VS_PickingCanvas.h"
#include "VS_VectorizationCanvas.h"
#include "VectorModelTestUtil.h"

#include <benchmark/benchmark.h>
#include <potracelib.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kMargin = 100;
constexpr int kHeight = 400;

// One pointer sample.
struct Sample
{
    UT_Point point;
    float pressure = 1.0f;
};

// A wave of count samples across length pixels, the pressure rising from 0.1 to 1.
std::vector<Sample> Wave(int count, int length)
{
    std::vector<Sample> samples;
    samples.reserve(count);
    for (int i = 0; i < count; ++i) {
        double const t = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
        int const x = kMargin + static_cast<int>(std::lround(t * length));
        int const y =
            kHeight / 2 + static_cast<int>(std::lround(60.0 * std::sin(t * 6.0 * 3.14159265358979)));
        samples.push_back({UT_Point(x, y), static_cast<float>(0.1 + 0.9 * t)});
    }
    return samples;
}

// A view as wide as the stroke plus margins, its canvas a software one, and
// the program's brush on the manager's vector context; the drawing holds
// strokes short hairlines spread over the view.
struct BrushScene : DT_BenchProject
{
    BrushScene(int length, int strokes) : width(length + 2 * kMargin), screen(width, kHeight, false)
    {
        context = &manager->GetVectorToolContext();
        drawing = dynamic_cast<GR_VectorDrawingObj*>(context->LoadDrawingObj(nullptr));
        if (strokes > 0)
            AddHairlines(strokes);
        ops.SetWindowCoord(0, 0, width, kHeight);
        VS_Matrix view = VS_Matrix::CreateIdentity();
        view.Scale(2.0f / width, 2.0f / kHeight, 1.0f);
        view.Translate(-1.0f, -1.0f, 0.0f);
        ops.SetViewMatrix(view);
        CDopeSheetObj* scene = project.GetCurrentDopeSheet();
        ops.AttachPalettes(project.GetCurrentPaletteList(), scene->GetDopeSheetId());
        ops.SetVisualCanvas(&screen);
        canvas.SetWindow(PL_Window(), &screen);
        canvas.AddCanvasObj(new CCanvasObjAdapter<GR_VectorDrawingObj>(drawing));
        context->SetGrOps(&ops);
        context->SetCanvas(&canvas);
        // A pen 2 to 12 pixels wide with the default smoothing.
        CPenStyle pen = context->GetPenStyle();
        pen.SetMinimumSize(2);
        pen.SetMaximumSize(12);
        pen.SetSmoothing(2);
        context->SetPenStyle(pen);
        manager->SelectTool(DT_ToolEnum::kGrabber);
        manager->SelectTool(DT_ToolEnum::kBrush);
        brush = dynamic_cast<CFreehandTool*>(
            manager->GetTool(DT_DrawingToolManager::kVectorKind, DT_ToolEnum::kBrush));
    }
    ~BrushScene()
    {
        context->SetGrOps(nullptr);
        context->SetCanvas(nullptr);
        manager.reset();
    }

    void AddHairlines(int count)
    {
        GR_Layer& layer = vectortest::AddLayer(*drawing);
        double const step = std::sqrt(static_cast<double>(width) * kHeight / count);
        int const columns = std::max(1, static_cast<int>(width / step));
        for (int i = 0; i < count; ++i) {
            GR_StrokeData data;
            data.m_lineStyle = GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(1), 0.0f);
            double const x = (i % columns) * step;
            double const y = (i / columns) * step;
            data.m_path.Append(GR_Point2d(x + 0.5, y + 0.5), true);
            data.m_path.Append(GR_Point2d(x + step * 0.6, y + step * 0.4), true);
            auto* stroke = new GR_VectorStroke(data, &layer);
            if (!layer.Insert(stroke))
                delete stroke;
        }
    }
    // The press and every further sample as a one-point move.
    void Draw(std::vector<Sample> const& samples)
    {
        PL_Keyboard::Flags const none(false);
        brush->OnLButtonDown(none, samples.front().point, samples.front().pressure);
        for (std::size_t i = 1; i < samples.size(); ++i)
            brush->OnMouseMove(none, &samples[i].point, &samples[i].pressure, 1);
    }

    int width;
    DT_VectorToolContext* context = nullptr;
    GR_VectorDrawingObj* drawing = nullptr;
    CGraphicOps ops{CGraphicOps::DefaultRenderer()};
    VS_PickingCanvas screen;
    CCanvas canvas;
    CFreehandTool* brush = nullptr;
};

// Samples, pixels, strokes already in the drawing; the smallest first.
void Sizes(benchmark::internal::Benchmark* benchmark)
{
    for (int strokes : {0, 20000})
        for (auto [samples, length] : {std::pair{100, 300}, std::pair{1000, 1000}, std::pair{10000, 5000}})
            benchmark->Args({samples, length, strokes});
    benchmark->ArgNames({"samples", "pixels", "strokes"})->Unit(benchmark::kMillisecond);
}

void BM_StrokeToScreen(benchmark::State& state)
{
    BrushScene scene(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    std::vector<Sample> const samples =
        Wave(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        scene.Draw(samples);
    state.counters["per_move"] =
        benchmark::Counter(static_cast<double>(samples.size() - 1),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StrokeToScreen)->Apply(Sizes);

void BM_ReleaseToCommittedLayer(benchmark::State& state)
{
    BrushScene scene(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    std::vector<Sample> const samples =
        Wave(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    UT_UndoRedoManager& undo = *scene.project.GetUndoRedoManager();
    std::size_t outlines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Draw(samples);
        state.ResumeTiming();
        scene.brush->OnLButtonUp(PL_Keyboard::Flags(false), samples.back().point);
        state.PauseTiming();
        outlines = scene.drawing->GetTopLayer() ? scene.drawing->GetTopLayer()->GetStrokeCount() : 0;
        undo.Undo();
        state.ResumeTiming();
    }
    state.counters["outlines"] = static_cast<double>(outlines);
}
BENCHMARK(BM_ReleaseToCommittedLayer)->Apply(Sizes);

// The raster a release traced, left in the vectorisation canvas, and the
// rectangle and matrix it was traced with.
struct Raster
{
    explicit Raster(BrushScene& scene, std::vector<Sample> const& samples)
    {
        scene.Draw(samples);
        scene.brush->OnLButtonUp(PL_Keyboard::Flags(false), samples.back().point);
        rect = scene.brush->GetRecorder()->GetDeviceBBox(scene.ops);
        DT_BrushTool::CalculateTransformationMatrix(rect, toBitmap, fromBitmap);
        bitmap = &scene.context->GetVectCanvas().GetBitmap();
        width = std::min<int>(rect.right + 1, static_cast<int>(bitmap->GetWidth()));
        height = std::min<int>(rect.bottom + 1, static_cast<int>(bitmap->GetHeight()));
    }
    // The same pixels as potrace takes them: words of 64 pixels, the
    // leftmost in the highest bit.
    std::vector<potrace_word> Words(int& wordsPerRow) const
    {
        constexpr int kBitsPerWord = static_cast<int>(8 * sizeof(potrace_word));
        wordsPerRow = (width + kBitsPerWord - 1) / kBitsPerWord;
        std::vector<potrace_word> words(static_cast<std::size_t>(wordsPerRow) * height, 0);
        int const bytesPerRow = (width + 7) / 8;
        for (int y = 0; y < height; ++y) {
            unsigned char const* row = bitmap->GetRow(static_cast<std::uint32_t>(y));
            for (int b = 0; b < bytesPerRow; ++b) {
                int const shift = kBitsPerWord - 8 - 8 * (b % static_cast<int>(sizeof(potrace_word)));
                words[static_cast<std::size_t>(y) * wordsPerRow + b / sizeof(potrace_word)] |=
                    static_cast<potrace_word>(row[b]) << shift;
            }
        }
        return words;
    }

    UT_Rect rect;
    VS_Matrix toBitmap, fromBitmap;
    BM_PixelMap<BM_Pixel1>* bitmap = nullptr;
    int width = 0;
    int height = 0;
};

void Samples(benchmark::internal::Benchmark* benchmark)
{
    for (auto [samples, length] : {std::pair{100, 300}, std::pair{1000, 1000}, std::pair{10000, 5000}})
        benchmark->Args({samples, length});
    benchmark->ArgNames({"samples", "pixels"})->Unit(benchmark::kMillisecond);
}

void BM_TraceAndFit(benchmark::State& state)
{
    BrushScene scene(static_cast<int>(state.range(1)), 0);
    Raster raster(scene, Wave(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    BM_PixelMap<BM_Pixel2> marks(DT_BrushTool::kBitmapSide, DT_BrushTool::kBitmapSide);
    std::size_t outlines = 0;
    for (auto _ : state) {
        CColorList colours;
        std::vector<GR_StrokeData*> traced, fitted;
        GR_Bitmap2Vector<BM_Pixel1>(*raster.bitmap, marks, raster.rect).Vectorize(traced, colours);
        DT_BrushTool::ProcessVectorizedStrokes(fitted, traced, raster.fromBitmap, scene.ops, 2.0);
        outlines = fitted.size();
        for (GR_StrokeData* stroke : fitted)
            delete stroke;
    }
    state.counters["outlines"] = static_cast<double>(outlines);
    state.counters["raster_pixels"] = static_cast<double>(raster.width) * raster.height;
}
BENCHMARK(BM_TraceAndFit)->Apply(Samples);

void BM_Potrace(benchmark::State& state)
{
    BrushScene scene(static_cast<int>(state.range(1)), 0);
    Raster raster(scene, Wave(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    potrace_bitmap_t bitmap{};
    std::vector<potrace_word> words = raster.Words(bitmap.dy);
    bitmap.w = raster.width;
    bitmap.h = raster.height;
    bitmap.map = words.data();
    potrace_param_t* param = potrace_param_default();
    std::size_t paths = 0;
    for (auto _ : state) {
        potrace_state_t* traced = potrace_trace(param, &bitmap);
        paths = 0;
        if (traced && traced->status == POTRACE_STATUS_OK)
            for (potrace_path_t* path = traced->plist; path; path = path->next)
                ++paths;
        potrace_state_free(traced);
    }
    potrace_param_free(param);
    state.counters["outlines"] = static_cast<double>(paths);
    state.counters["raster_pixels"] = static_cast<double>(raster.width) * raster.height;
}
BENCHMARK(BM_Potrace)->Apply(Samples);

void BM_PencilToBrushWouldPerformWork(benchmark::State& state)
{
    int const strokes = static_cast<int>(state.range(1));
    DT_BenchProject project;
    DT_VectorToolContext& context = project.manager->GetVectorToolContext();
    auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(context.LoadDrawingObj(nullptr));
    GR_Layer& layer = vectortest::AddLayer(*drawing);
    GR_LineStyle const style = state.range(0) == 0
                                   ? GR_LineStyle(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(1), 0.0f)
                                   : GR_LineStyle(GR_LineStyle::ThickLine, CM_ColorId_t(1), 4.0f);
    for (int i = 0; i < strokes; ++i) {
        GR_StrokeData data;
        data.m_lineStyle = style;
        double const x = (i % 250) * 8.0;
        double const y = (i / 250) * 8.0;
        data.m_path.Append(GR_Point2d(x, y), true);
        data.m_path.Append(GR_Point2d(x + 5.0, y + 3.0), true);
        auto* stroke = new GR_VectorStroke(data, &layer);
        if (!layer.Insert(stroke))
            delete stroke;
    }
    context.GetSelection().GetPaintedZoneSelection().AddToSelection(layer);
    bool enabled = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(enabled = DT_PencilToBrush::WouldPerformWork(context));
    state.counters["enabled"] = enabled ? 1.0 : 0.0;
    state.counters["selected"] = static_cast<double>(
        context.GetSelection().GetPaintedZoneSelection().GetLayers().begin()->second.second.size());
    context.GetSelection().Clear();
    project.manager.reset();
}
BENCHMARK(BM_PencilToBrushWouldPerformWork)
    ->Args({0, 5000})
    ->Args({0, 50000})
    ->Args({1, 50000})
    ->ArgNames({"pencil", "strokes"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
