/*
 * Pans the view by the vector from the press point to the pointer. Moves only preview the pan on a
 * copied drawing context, and the release applies it to the view for good.
 */
#include "DT_CanvasMoveTool.h"

#include "CGraphicOps.h"
#include "VL_View.h"

void DT_CanvasMoveTool::OnLButtonDown(PL_Keyboard::Flags, UT_Point const& point, float)
{
    m_dragging = true;
    m_pressPoint = point;
}

void DT_CanvasMoveTool::OnMouseMove(PL_Keyboard::Flags, UT_Point const* points, float const*, unsigned count)
{
    VL_View* view = GetView();
    if (!m_dragging || count == 0 || !view)
        return;
    std::optional<CGraphicOps> copy = CopyGrOps(*view);
    if (!copy)
        return;
    // Preview() puts the old offset back each time, so the pan is the whole distance since the
    // press, not a step from the last move.
    const GR_Vector2d pan = Pan(*copy, m_pressPoint, points[count - 1]);
    Preview(*view, *copy, [&](VL_View& changed) { changed.MoveViewPosition(pan.x, pan.y); });
}

void DT_CanvasMoveTool::OnLButtonUp(PL_Keyboard::Flags, UT_Point const& point)
{
    const bool dragging = m_dragging;
    // Cleared before the view is checked, so the drag ends even without a view.
    m_dragging = false;
    VL_View* view = GetView();
    if (!dragging || !view)
        return;
    if (std::optional<CGraphicOps> copy = CopyGrOps(*view)) {
        const GR_Vector2d pan = Pan(*copy, m_pressPoint, point);
        view->MoveViewPosition(pan.x, pan.y);
    }
    InvalidateCanvas();
}

GR_Vector2d DT_CanvasMoveTool::Pan(CGraphicOps const& ops, UT_Point const& from, UT_Point const& to)
{
    GR_Point2d a;
    GR_Point2d b;
    ops.DeviceToUnzoomedNormalizedDevice(GR_Point2d(from.x, from.y), a);
    ops.DeviceToUnzoomedNormalizedDevice(GR_Point2d(to.x, to.y), b);
    return GR_Vector2d(b.x - a.x, b.y - a.y);
}
