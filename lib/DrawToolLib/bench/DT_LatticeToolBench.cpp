// The perspective tool on a drawing of hairlines filling a view of 1920 x
// 1080 pixels, all of them selected: a drag of a lattice corner from the
// press to the repaint of the view, committed as one undo step that first
// takes the previous drag back and deforms the untransformed strokes again;
// and one motion of such a drag, which previews the deformed strokes.

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "DT_BenchHairlines.h"
#include "DT_BenchProject.h"
#include "DT_BenchView.h"
#include "DT_LatticeTool.h"
#include "DT_VectorToolContext.h"
#include "GR_Layer.h"
#include "GR_VectorDrawingObj.h"
#include "UT_UndoRedoManager.h"
#include "VectorModelTestUtil.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kLatticeMargin = 100.0; // room round the strokes for the lattice's handles

// A project whose drawing holds one layer of short hairlines on a grid
// filling the view, drawing units being its pixels, all selected by the
// perspective tool.
struct LatticeScene : DT_BenchProject, DT_BenchView
{
    explicit LatticeScene(int strokes)
    {
        context = &manager->GetVectorToolContext();
        drawing = dynamic_cast<GR_VectorDrawingObj*>(context->LoadDrawingObj(nullptr));
        GR_Layer& layer = vectortest::AddLayer(*drawing);
        const double area = (kWidth - 2 * kLatticeMargin) * (kHeight - 2 * kLatticeMargin);
        const double step = std::sqrt(area / strokes);
        const int columns = static_cast<int>((kWidth - 2 * kLatticeMargin) / step);
        DT_AddHairlineGrid(layer, strokes, GR_Point2d(kLatticeMargin, kLatticeMargin), step, columns);
        Attach(*context, drawing);
        tool = std::make_unique<DT_LatticeTool>(*context);
        tool->SelectAll();
    }
    ~LatticeScene()
    {
        tool.reset();
        Detach();
        manager.reset();
    }

    // The view pixel of the lattice's bottom right corner.
    UT_Point Corner() const
    {
        GR_Point2d const& corner = tool->GetLattice().GetCurrentLattice()[2];
        return ToView(corner.x, corner.y);
    }

    DT_VectorToolContext* context = nullptr;
    GR_VectorDrawingObj* drawing = nullptr;
    std::unique_ptr<DT_LatticeTool> tool;
};

void BM_LatticeDragCommit(benchmark::State& state)
{
    LatticeScene scene(static_cast<int>(state.range(0)));
    const PL_Keyboard::Flags none(false);
    int direction = 1;
    for (auto _ : state) {
        // Out and back, so that the lattice stays round the strokes.
        const UT_Point from = scene.Corner();
        const UT_Point to(from.x + 20 * direction, from.y + 10 * direction);
        scene.tool->OnLButtonDown(none, from, 1.0f);
        scene.tool->OnMouseMove(none, &to, nullptr, 1);
        scene.tool->OnLButtonUp(none, to);
        scene.canvas.Draw(scene.ops);
        scene.tool->Draw(scene.ops);
        direction = -direction;
    }
    state.counters["steps"] = static_cast<double>(scene.project.GetUndoRedoManager()->GetUndoCount());
}
BENCHMARK(BM_LatticeDragCommit)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_LatticeDragPreview(benchmark::State& state)
{
    LatticeScene scene(static_cast<int>(state.range(0)));
    const PL_Keyboard::Flags none(false);
    const UT_Point from = scene.Corner();
    scene.tool->OnLButtonDown(none, from, 1.0f);
    int direction = 1;
    for (auto _ : state) {
        const UT_Point to(from.x + 20 + 5 * direction, from.y + 10);
        scene.tool->OnMouseMove(none, &to, nullptr, 1);
        direction = -direction;
    }
    scene.tool->ResetTool();
}
BENCHMARK(BM_LatticeDragPreview)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
