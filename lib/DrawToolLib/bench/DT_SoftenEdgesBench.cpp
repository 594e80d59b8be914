// Soften Edges on one painted zone bounded by 500 strokes (50 for the quick
// check; a polygon of radius 300 in the 1920 x 1080 view), with 10 and 100
// bands two units apart: gathering, one draw, trace and batch per band, the
// zone's copy and the step closed. The run is undone between iterations,
// untimed.

#include "CM_Color.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "DT_BenchProject.h"
#include "DT_BenchView.h"
#include "DT_DrawingSelection.h"
#include "DT_EdgeSoftener.h"
#include "DT_Selection.h"
#include "DT_VectorToolContext.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LineStyle.h"
#include "GR_SolidContourData.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "UT_UndoRedoManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

// A solid colour in a new palette of the project's list.
CM_ColorId_t AddSolidColour(CM_PaletteList& palettes)
{
    CM_Palette* palette = palettes.CreateNewPalette(UT_String("Bench"), UT_String("A"));
    const CM_StyleId style = palette->GetCurrentStyleId();
    auto* colour = new CM_Color(style, UT_String("Red"), CM_Color::kSolid, CM_ColorId_t(), false);
    colour->AddColorMarker(style, CM_GradientData(0.0, CM_Rgba(255, 0, 0, 255), 0));
    palette->AddColor(colour);
    return colour->m_id;
}

struct SoftenScene : DT_BenchProject, DT_BenchView
{
    explicit SoftenScene(int strokes)
    {
        context = &manager->GetVectorToolContext();
        context->SetUndoRedoManager(project.GetUndoRedoManager());
        drawing = dynamic_cast<GR_VectorDrawingObj*>(context->LoadDrawingObj(nullptr));
        Attach(*context, drawing);
        ops.AttachPalettes(project.GetCurrentPaletteList(), project.GetCurrentDopeSheet()->GetDopeSheetId());
        const UT_SharedPtr<GR_Color> fill =
            GR_Color::CreateWith(AddSolidColour(*project.GetCurrentPaletteList()));

        // The polygon counter-clockwise, filled on the left of each edge.
        GR_DrawingAccess& access = context->GetCurrentDrawingAccess();
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        GR_Layer* layer = access.CreateLayerAbove(GR_Layer::Default, nullptr);
        auto corner = [strokes](int i) {
            const double angle = 2.0 * std::numbers::pi * i / strokes;
            return GR_Point2d(960.0 + 300.0 * std::cos(angle), 540.0 + 300.0 * std::sin(angle));
        };
        for (int i = 0; i < strokes; ++i) {
            GR_StrokeData edge;
            edge.m_path.Append(corner(i), true);
            edge.m_path.Append(corner(i + 1), true);
            edge.m_lineStyle = GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(1), 0.0f);
            edge.m_colors[1] = fill;
            access.Insert(edge, layer);
        }
        access.EndOperations(true);
    }
    ~SoftenScene()
    {
        ops.AttachPalettes(nullptr, AS_DopeSheetId());
        Detach();
        manager.reset();
    }

    // The painted zone selected, as the select tool leaves it.
    void SelectZone()
    {
        DT_DrawingSelection& selection = context->GetSelection().GetPaintedZoneSelection();
        selection.Clear();
        GR_DrawingAccess& access = context->GetCurrentDrawingAccess();
        GR_Layer* layer = drawing->GetBottomLayerNode()->GetLayer();
        for (auto it = layer->GetContourBegin(); it != layer->GetContourEnd(); ++it)
            if (!(*it)->IsOutlineContour() && (*it)->GetInsideColor()) {
                GR_SolidContourData zone(*it, layer);
                selection.AddToSelection(access, &zone);
            }
    }

    DT_VectorToolContext* context = nullptr;
    GR_VectorDrawingObj* drawing = nullptr;
};

// Arguments: the bands (2 and 50 edges for the quick check); the zone's edges.
void BM_SoftenEdgesOfAZone(benchmark::State& state)
{
    SoftenScene scene(static_cast<int>(state.range(1)));
    const int bands = static_cast<int>(state.range(0));
    UT_UndoRedoManager& undo = *scene.project.GetUndoRedoManager();
    std::size_t layers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.SelectZone();
        const std::size_t steps = undo.GetUndoCount();
        state.ResumeTiming();
        DT_EdgeSoftener::SoftenEdges(*scene.context, bands, 2);
        state.PauseTiming();
        if (undo.GetUndoCount() != steps + 1)
            state.SkipWithError("no step recorded");
        layers = 0;
        for (GR_LayerNode* node = scene.drawing->GetBottomLayerNode(); node; node = node->GetNextLayerNode())
            ++layers;
        undo.Undo();
        state.ResumeTiming();
    }
    state.counters["layers"] = static_cast<double>(layers);
}
BENCHMARK(BM_SoftenEdgesOfAZone)
    ->Args({2, 50})
    ->Args({10, 500})
    ->Args({100, 500})
    ->Unit(benchmark::kMillisecond);

} // namespace
