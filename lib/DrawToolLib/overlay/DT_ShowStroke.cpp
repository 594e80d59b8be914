/*
 * Collects the paths and notable joints of the current cell's drawing and paints them as an
 * overlay. Build empties both lists and refills them from a merged scratch copy, going through
 * GetInterestFromLayer and, for both ends of each stroke, CheckForInterestPoint. Draw reads only
 * the two lists, so a change to the drawing shows after the next Build.
 */
#include "DT_ShowStroke.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "CGraphicOps.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LayerRenderer.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "VS_RGBA.h"
#include "VS_Vector.h"
#include "VU_Utils.h"

namespace {

VS_RGBA const kLine(64, 128, 255, 255);
VS_RGBA const kJunctionOutline(0, 128, 0, 255);
VS_RGBA const kJunctionFill(0, 64, 0, 255);
VS_RGBA const kFreeEndOutline(255, 0, 0, 255);
VS_RGBA const kFreeEndFill(128, 0, 0, 255);

bool PaintedOnBothSides(GR_StrokeAccess const& end)
{
    return end.GetInsideColor() && end.GetOutsideColor();
}

} // namespace

void DT_ShowStroke::Build(CGraphicOps& ops)
{
    // Cleared before the early return, so a cell without a vector drawing leaves an empty display,
    // not the previous one.
    m_paths.clear();
    m_interestPoints.clear();
    AS_DopeSheetDrawingObj* cell = AS_GlobalCellIteratorObservable.GetDrawing();
    auto* source = cell ? dynamic_cast<GR_VectorDrawingObj*>(cell->GetDrawingObj()) : nullptr;
    if (!source)
        return;
    // A scratch copy merged into one layer: its joints are those of every
    // layer together, and the cell's drawing stays as it is.
    GR_VectorDrawingObj merged;
    GR_DrawingAccess access(&ops);
    access.SetCurrentDrawing(&merged);
    access.Paste(source);
    access.Merge();
    if (GR_Layer* top = merged.GetTopLayer())
        GetInterestFromLayer(*top);
    access.SetCurrentDrawing(nullptr);
}

void DT_ShowStroke::GetInterestFromLayer(GR_Layer const& layer)
{
    layer.UpdateTopology();
    for (GR_VectorStroke* stroke : const_cast<GR_Layer&>(layer).GetStrokes()) {
        CheckForInterestPoint(*stroke, GR_StrokeAccess::Head);
        CheckForInterestPoint(*stroke, GR_StrokeAccess::Tail);
        const bool painted =
            stroke->GetColor(GR_VectorStroke::Side0) && stroke->GetColor(GR_VectorStroke::Side1);
        // The path is held by value, since the scratch drawing that owns the stroke goes away at
        // the end of Build.
        m_paths.emplace_back(stroke->GetPath(), painted);
    }
}

// Walks the ends around one joint by right turns until it is back at the start. One end is a free
// end, three or more are a junction; two ends are just one line going on and get no mark. Each
// stroke end at a junction reports it, and the set folds equal entries into one.
void DT_ShowStroke::CheckForInterestPoint(GR_VectorStroke& stroke, GR_StrokeAccess::StrokeExtremity end)
{
    const GR_StrokeAccess start(&stroke, end);
    unsigned ends = 0;
    bool painted = true;
    GR_StrokeAccess at = start;
    // A broken ring stops the walk rather than looping.
    do {
        ++ends;
        painted = painted && PaintedOnBothSides(at);
        at = at.GetRightTurn();
    } while (!at.IsEmpty() && at != start);
    if (ends == 1 || ends > 2)
        m_interestPoints.insert(InterestPoint(start.GetJointPosition(), painted, ends > 2));
}

void DT_ShowStroke::Draw(CGraphicOps& ops, bool allPaths, bool allPoints)
{
    GR_LayerRenderer renderer;
    for (auto const& [path, painted] : m_paths)
        if (allPaths || !painted)
            renderer.DrawBezierPath(ops, path, kLine, false, 0.0f, 3.0f);
    for (InterestPoint const& point : m_interestPoints) {
        if (!allPoints && point.second)
            continue;
        const VS_Vector at(static_cast<float>(point.first.x), static_cast<float>(point.first.y), 0.0f);
        if (point.third)
            VU_Utils::DrawFixedSizeFilledSquare(ops, at, 0.0, kJunctionOutline, kJunctionFill, 3.0);
        else
            VU_Utils::DrawFixedSizeFilledSquare(ops, at, 0.0, kFreeEndOutline, kFreeEndFill, 3.0);
    }
}
