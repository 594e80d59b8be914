/*
 * Keeps a rectangle path between the press point and the newest pointer position, and a copy of
 * the path last drawn so that the next draw can erase it.
 */
#include "DT_RectRecorder.h"

#include "DT_OverlayWindow.h"

void DT_RectRecorder::Draw(CGraphicOps const& ops, DT_OverlayWindow& overlay)
{
    // A rectangle path holds its corners at 0 and 2.
    if (m_drawnPoints.size() > 2)
        overlay.EraseSelectRect(ops, m_drawnPoints[0].x, m_drawnPoints[0].y, m_drawnPoints[2].x,
                                m_drawnPoints[2].y, false);
    std::vector<UT_Point> const& points = GetPoints();
    if (points.size() > 2)
        overlay.DrawSelectRect(ops, points[0].x, points[0].y, points[2].x, points[2].y, true);
    m_drawnPoints = points;
}

void DT_RectRecorder::OnLButtonDown(UT_Point const& point)
{
    SetPressPoint(point);
    // Both corners lie on the press point until the first motion.
    SetRectPath(point, point);
}

void DT_RectRecorder::OnMouseMove(UT_Point const* points, unsigned int count)
{
    if (count > 0)
        SetRectPath(GetPressPoint(), points[count - 1]);
}
