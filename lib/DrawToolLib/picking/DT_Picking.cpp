/*
 * Draws the scene in colour codes into a picking canvas and reads back the object at a point.
 * Begin copies the context's drawing state into m_ops, which then serves both Draw and the
 * caller's own objects.
 */
#include "DT_Picking.h"

#include "DT_ToolContext.h"
#include "GR_DrawingObj.h"
#include "GR_ManipulableObj.h"
#include "GR_PickingCanvas.h"
#include "UT_Point.h"

DT_Picking::DT_Picking() : m_ops(CGraphicOps::DefaultRenderer()) {}

DT_Picking::~DT_Picking() = default;

bool DT_Picking::Begin(DT_ToolContext& context)
{
    VS_Canvas* target = context.GetPickingCanvas();
    if (!target)
        return false;
    if (CGraphicOps const* ops = context.GetGrOps()) {
        m_ops = *ops;
        // The pass gives the copy its previous canvas back when it ends; the
        // view's canvas need not live that long.
        m_ops.SetVisualCanvas(nullptr);
    }
    // Set after the copy above, which would overwrite it; a LimitTo call therefore has to come
    // before Begin.
    m_ops.m_drawWindow = m_window;
    if (!m_canvas)
        m_canvas = std::make_unique<GR_PickingCanvas>();
    if (!m_canvas->BeginDrawForPicking(target, m_ops))
        return false;
    m_ops.m_pickingMode = CGraphicOps::kDrawingPicking;
    return true;
}

void DT_Picking::LimitTo(UT_Point const& point, int radius)
{
    // For example, point (100, 50) with radius 5 gives the window from (95, 45) to (105, 55).
    m_window.SetPoints(GR_Point2d(point.x - radius, point.y - radius),
                       GR_Point2d(point.x + radius, point.y + radius));
}

void DT_Picking::Draw(DT_ToolContext& context) const
{
    GR_DrawingObj* drawing = context.GetDrawingObj();
    if (!drawing)
        return;
    // The drawing gets its own copy, so state it changes does not reach the objects the caller
    // draws next with m_ops.
    CGraphicOps ops(m_ops);
    drawing->Draw(ops);
}

void DT_Picking::End()
{
    if (m_canvas)
        m_canvas->EndDraw();
}

GR_ManipulableObj* DT_Picking::PickAt(UT_Point const& point) const
{
    return PickAt(point, kTolerance);
}

GR_ManipulableObj* DT_Picking::PickAt(UT_Point const& point, int tolerance) const
{
    if (!m_canvas)
        return nullptr;
    return dynamic_cast<GR_ManipulableObj*>(m_canvas->PickAt(point.x, point.y, tolerance));
}

void DT_Picking::Terminate(DT_ToolContext&)
{
    if (m_canvas)
        m_canvas->EndPicking();
}

void DT_Picking::Flush()
{
    // PickAt returns null from here until a later Begin makes a new canvas.
    m_canvas.reset();
}
