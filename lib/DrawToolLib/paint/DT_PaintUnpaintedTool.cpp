/*
 * Turns a rectangle or lasso drag into a path and paints the unfilled zones it takes. The press
 * picks a recorder, the moves feed it in the base class, and the release reads the path and hands
 * it to ModifySelectionPermenantly. That method looks for zones in a scratch drawing merged from
 * the strokes of all layers, while the painting itself goes to the real drawing through
 * DT_BasePaintTool, at a point that FindPointInside supplies for each zone.
 */
#include "DT_PaintUnpaintedTool.h"

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "DT_BasePaintTool.h"
#include "DT_LassoRecorder.h"
#include "DT_RectRecorder.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "DT_UndoRedo.h"
#include "DT_VectorToolContext.h"
#include "DirectionPointSort.h"
#include "GR_BezierPath2d.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_LoadString.h"

#include <optional>
#include <vector>

namespace {

constexpr RM_CursorManager::Cursor kUnpaintedLassoCursor = 48;
constexpr RM_CursorManager::Cursor kRectangleCursor = 26;

// Whether the zone is one to paint for the shape: it meets the shape, or it
// holds the whole shape outside its islands.
bool IsTaken(GR_Contour const& zone, GR_BezierPath2d const& shape)
{
    if (!zone.IsOutside(shape, GR_Constants::NonZero))
        return true;
    // The zone and the shape do not meet here, so the shape lies wholly within the zone or wholly
    // apart from it, and one point of it is enough to tell which.
    if (!zone.IsContaining(shape.GetFromPoint(), GR_Constants::NonZero))
        return false;
    // A shape drawn entirely within an island belongs to what is inside the island, so the zone
    // around that island is not taken.
    for (GR_Component const* island : zone.GetChildren()) {
        GR_Contour const* outline = island ? island->GetOutlineContour() : nullptr;
        if (outline && outline->IsContaining(shape, GR_Constants::NonZero))
            return false;
    }
    return true;
}

} // namespace

void DT_PaintUnpaintedTool::OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float)
{
    // Alt counts only at the press, since the recorder chosen here serves until the release.
    if (flags.IsAlternatePressed())
        StartRecording(std::make_unique<DT_LassoRecorder>(), point);
    else
        StartRecording(std::make_unique<DT_RectRecorder>(), point);
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
        canvas->BeginOverlay();
}

void DT_PaintUnpaintedTool::OnLButtonUp(PL_Keyboard::Flags, UT_Point const& point)
{
    DT_ToolContext& context = GetCurrentToolContext();
    if (CCanvas* canvas = context.GetCanvas())
        canvas->EndOverlay();
    DT_BezierPathRecorder* recorder = GetRecorder();
    CGraphicOps* ops = GetCurrentGrOps();
    if (recorder && ops) {
        // The recorder must learn the release point before its path is read.
        recorder->OnLButtonUp(point);
        GR_BezierPath2d shape;
        recorder->GetPath(*ops, shape);
        // This destroys the recorder, so the local pointer must not be used after it; the path
        // lives on in shape.
        ResetTool();
        // A gesture that leaves no points paints nothing and also leaves the selection alone.
        if (shape.GetNumPoints() > 0) {
            DT_ToolServices& manager = context.GetManager();
            if (!manager.IsSelectionEmpty())
                manager.FlushSelection();
            ModifySelectionPermenantly(shape);
        }
    }
    ResetTool();
    InvalidateCanvas();
}

RM_CursorManager::Cursor DT_PaintUnpaintedTool::GetCursor(UT_Point const&)
{
    // During a drag the recorder's type decides, so letting go of Alt halfway does not change the
    // cursor.
    if (DT_BezierPathRecorder* recorder = GetRecorder())
        return dynamic_cast<DT_LassoRecorder*>(recorder) ? kUnpaintedLassoCursor : kRectangleCursor;
    return PL_Keyboard::Flags(true).IsAlternatePressed() ? kUnpaintedLassoCursor : kRectangleCursor;
}

void DT_PaintUnpaintedTool::ModifySelectionPermenantly(GR_BezierPath2d const& shape) const
{
    DT_ToolContext& context = GetCurrentToolContext();
    auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(context.GetDrawingObj());
    if (!drawing)
        return;
    // The zones as they appear across all layers: every stroke in one layer
    // of a scratch drawing.
    std::vector<GR_StrokeData*> strokes;
    drawing->GetAllDataStrokes(strokes);
    GR_VectorDrawingObj merged;
    GR_DrawingAccess scratch(context.GetGrOps());
    scratch.SetCurrentDrawing(&merged);
    GR_Layer* layer = scratch.CreateLayerAbove(strokes, GR_Layer::Default, nullptr);
    // The stroke data collected above belongs to this function and is needed only until the
    // scratch layer is made, so it is deleted even when no layer results.
    for (GR_StrokeData* data : strokes)
        delete data;
    if (layer) {
        DT_UndoRedo& undo = context.GetManager().GetUndoRedo(SafeCurrentDrawingAccess(context));
        undo.BeginUndo(UT_LoadString(UT_String("IDS_DT_PAINT_UNPAINT_TOOL"), "DT_Strings"));
        // Painting changes the real drawing and not this scratch layer, so the iteration stays
        // valid while zones are filled. Whether a zone has a fill is likewise judged as it was
        // before the gesture.
        for (auto it = layer->GetContourBegin(); it != layer->GetContourEnd(); ++it) {
            GR_Contour const& zone = **it;
            if (zone.IsOutlineContour() || zone.GetInsideColor() || !IsTaken(zone, shape))
                continue;
            const GR_Point2d inside = FindPointInside(zone);
            // FindPointInside can return (0, 0) or a mere estimate, and painting there could fill
            // another zone, so the point is tested first.
            if (zone.IsContaining(inside, GR_Constants::NonZero))
                DT_BasePaintTool::PaintRegionAt(context, inside, true);
        }
        undo.EndUndo();
    }
    scratch.SetCurrentDrawing(nullptr);
}

GR_Point2d DT_PaintUnpaintedTool::FindPointInside(GR_Contour const& zone)
{
    GR_Segment2d line;
    bool vertical = false;
    if (zone.GetLineThrough(line, vertical)) {
        std::vector<GR_Segment2d::Intersection> crossings;
        zone.GetIntersections(line, crossings);
        // The islands' crossings join the same list so that the first pair cannot span an island.
        // With the zone crossed at 0 and 10 and an island at 4 and 6, the first two are 0 and 4
        // and their middle, 2, is in the zone; without the island the middle would be 5, inside
        // it.
        for (GR_Component const* island : zone.GetChildren())
            if (GR_Contour const* outline = island ? island->GetOutlineContour() : nullptr)
                outline->GetIntersections(line, crossings);
        const std::optional<GR_Point2d> point =
            vertical ? DirectionPointSort<true>::GetFirstInsidePoint(crossings)
                     : DirectionPointSort<false>::GetFirstInsidePoint(crossings);
        return point ? *point : GR_Point2d(0.0, 0.0);
    }
    // Without a usable line the point is estimated from the head of the first stroke, shifted
    // along the tangents at its two ends.
    GR_VectorStroke const* first = zone.GetStart().GetStroke();
    if (!first)
        return GR_Point2d(0.0, 0.0);
    const GR_Point2d head = first->Head();
    return GR_Point2d::Interpolate(head, 1.0 / 3.0, head + first->GetTangent(GR_StrokeAccess::Head),
                                   1.0 / 3.0, head + first->GetTangent(GR_StrokeAccess::Tail));
}
