/*
 * Feeds pointer positions to the inherited path and counts those given since the last draw.
 */
#include "DT_LassoRecorder.h"

#include "DT_OverlayWindow.h"

void DT_LassoRecorder::Draw(CGraphicOps const& ops, DT_OverlayWindow& overlay)
{
    overlay.DrawLassoPath(ops, GetPoints(), m_newPoints, true);
    m_newPoints = 0;
}

void DT_LassoRecorder::OnLButtonDown(UT_Point const& point)
{
    SetPressPoint(point);
    ClearPoints();
    AddPoint(point);
    // The press point alone makes no segment, so it is not counted as new.
    m_newPoints = 0;
}

void DT_LassoRecorder::OnMouseMove(UT_Point const* points, unsigned int count)
{
    AddPoints(points, count);
    m_newPoints += static_cast<int>(count);
}

void DT_LassoRecorder::OnLButtonUp(UT_Point const&)
{
    AddPoint(GetPressPoint());
}
