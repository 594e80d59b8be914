/*
 * Turns a click into a colour id by redrawing the current drawing into a picking canvas and asking
 * what lies under the pixel. PickColorAt does this on a copy of the view's CGraphicOps and answers
 * by value, so the tool keeps no result between events. OnLButtonDown writes the id into the
 * shared pen style and notifies its observers; the release repaints the canvas.
 */
#include "DT_PickTool.h"

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "CM_CorrectedColor.h"
#include "CPenStyle.h"
#include "DT_ToolContext.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_DrawingObj.h"
#include "GR_PenStyleObservable.h"
#include "GR_PickingCanvas.h"
#include "GR_SolidContourData.h"
#include "GR_StyledStrokeData.h"
#include "GR_VectorStroke.h"
#include "OB_PenStyleUpdateData.h"

DT_PickTool::DT_PickTool(DT_ToolContext& context) : CDrawTool(context) {}

CM_ColorId_t DT_PickTool::PickColorAt(UT_Point const& point) const
{
    CM_ColorId_t const none(-1);
    DT_ToolContext& context = GetCurrentToolContext();
    CGraphicOps const* current = context.GetGrOps();
    if (!current || !context.GetPickingCanvas())
        return none;
    // A copy, so that the canvas and picking mode set below do not reach the context's own object.
    CGraphicOps ops(*current);
    // The pass gives the copy its previous canvas back when it ends; the
    // view's canvas need not live that long.
    ops.SetVisualCanvas(nullptr);
    GR_PickingCanvas picking;
    if (!picking.BeginDrawForPicking(context.GetPickingCanvas(), ops))
        return none;
    ops.m_pickingMode = CGraphicOps::kDrawingPicking;
    if (GR_DrawingObj* drawing = context.GetDrawingObj())
        drawing->Draw(ops);
    picking.EndDraw();
    GR_PickableObj* picked = picking.PickAt(point.x, point.y, 0);
    CM_ColorId_t id = none;
    // A dynamic_cast of a null pick gives null, so a click on nothing passes both branches and id
    // stays none.
    if (auto const* zone = dynamic_cast<GR_SolidContourData const*>(picked)) {
        if (zone->GetContour() && zone->GetContour()->GetInsideColor())
            id = zone->GetContour()->GetInsideColor()->GetColorID();
    } else if (auto const* line = dynamic_cast<GR_StyledStrokeData const*>(picked)) {
        if (line->GetStroke())
            id = line->GetStroke()->GetLineStyle().GetColorID();
    }
    // Only the id is carried past this call; picked is not used again.
    picking.EndPicking();
    if (id == none)
        return none;
    CM_StylizedColor const found = ops.GetColor(id);
    // The static_cast below relies on IsCorrection having held. Example: a zone painted with
    // correction 12 made from colour 5 gives 5; if GetOriginalColor answers null, 12 stays.
    if (found.m_color && found.m_color->m_id == id && found.m_color->IsCorrection()) {
        bool viaScene = false;
        CM_StyleId style = found.m_style;
        if (CM_Color const* original =
                static_cast<CM_CorrectedColor const*>(found.m_color)->GetOriginalColor(viaScene, style))
            id = original->m_id;
    }
    return id;
}

void DT_PickTool::OnLButtonDown(PL_Keyboard::Flags, UT_Point const& point, float)
{
    CM_ColorId_t const id = PickColorAt(point);
    CPenStyle* pen = GR_GlobalPenStyleObservable.GetCurrentPenStyle();
    if (id == CM_ColorId_t(-1) || !pen)
        return;
    // The pen changes before the update goes out, so an observer that reads it back finds the new
    // colour.
    pen->SetColor(id);
    OB_PenStyleUpdateData update;
    update.m_status = OB_PenStyleUpdateData::kColorChanged;
    update.m_flag = true;
    update.m_phase = 0;
    update.m_value = 1;
    GR_GlobalPenStyleObservable.UpdateAllObserver(nullptr, update);
}

void DT_PickTool::OnLButtonUp(PL_Keyboard::Flags, UT_Point const&)
{
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
        canvas->Invalidate();
}
