// The scissor tool in drawings of 1,000 and 20,000 hairlines filling a view
// of 1920 x 1080 pixels: a rectangle cutting a block of about a twentieth of
// them into a piece (each cut copies the whole drawing), from the press to
// the release; and a drag of that piece committed (the drawing's layers
// replaced by the piece drawing's, one undo step).

#include "DT_BenchHairlines.h"
#include "DT_BenchProject.h"
#include "DT_BenchView.h"
#include "DT_CutterTool.h"
#include "DT_VectorToolContext.h"
#include "GR_Layer.h"
#include "GR_VectorDrawingObj.h"
#include "UT_UndoRedoManager.h"
#include "VectorModelTestUtil.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kCutterHeight = 1080;
constexpr double kCutterMargin = 100.0; // the strokes start here, leaving room to press beside them

// A project whose drawing holds one layer of short hairlines on a grid,
// drawing units being the view's pixels, and the cutter working in it.
struct CutterScene : DT_BenchProject, DT_BenchView
{
    explicit CutterScene(int strokes) : step(DT_GridStep(kWidth, kCutterHeight, kCutterMargin, strokes))
    {
        context = &manager->GetVectorToolContext();
        drawing = dynamic_cast<GR_VectorDrawingObj*>(context->LoadDrawingObj(nullptr));
        GR_Layer& layer = vectortest::AddLayer(*drawing);
        const int columns = static_cast<int>((kWidth - kCutterMargin) / step);
        DT_AddHairlineGrid(layer, strokes, GR_Point2d(kCutterMargin, kCutterMargin), step, columns);
        Attach(*context, drawing);
        tool = std::make_unique<DT_CutterTool>(*context);
    }
    ~CutterScene()
    {
        tool.reset();
        Detach();
        manager.reset();
    }

    void Gesture(UT_Point const& from, UT_Point const& to)
    {
        const PL_Keyboard::Flags none(false);
        tool->OnLButtonDown(none, from, 1.0f);
        tool->OnMouseMove(none, &to, nullptr, 1);
        tool->OnLButtonUp(none, to);
    }
    // A rectangle from beside the grid over a fifth of its width and height,
    // its sides crossing the strokes there.
    void CutBlock()
    {
        const double right = kCutterMargin + (kWidth - kCutterMargin) * 0.2 + step * 0.3;
        const double top = kCutterMargin + (kCutterHeight - kCutterMargin) * 0.2 + step * 0.2;
        Gesture(ToView(20, 20), ToView(right, top));
    }

    double step;
    DT_VectorToolContext* context = nullptr;
    GR_VectorDrawingObj* drawing = nullptr;
    std::unique_ptr<DT_CutterTool> tool;
};

void BM_CutOfABlock(benchmark::State& state)
{
    CutterScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.CutBlock();
    state.counters["pieceLayers"] = static_cast<double>(scene.tool->GetPieceLayers().size());
}
BENCHMARK(BM_CutOfABlock)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_CommitOfAMovedPiece(benchmark::State& state)
{
    CutterScene scene(static_cast<int>(state.range(0)));
    scene.CutBlock();
    // On the middle of the first line of the piece; back and forth, so
    // that the piece stays in the view.
    UT_Point on =
        scene.ToView(kCutterMargin + 0.3 * scene.step + 0.7, kCutterMargin + 0.2 * scene.step + 0.7);
    int direction = 1;
    for (auto _ : state) {
        const UT_Point to(on.x + 10 * direction, on.y - 10 * direction);
        scene.Gesture(on, to);
        on = to;
        direction = -direction;
    }
    state.counters["steps"] = static_cast<double>(scene.project.GetUndoRedoManager()->GetUndoCount());
}
BENCHMARK(BM_CommitOfAMovedPiece)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
