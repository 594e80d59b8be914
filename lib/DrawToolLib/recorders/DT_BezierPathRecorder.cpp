/*
 * Stores a drag's view points and converts them to drawing coordinates only when a path is asked
 * for, using the view passed then.
 */
#include "DT_BezierPathRecorder.h"

#include "CGraphicOps.h"
#include "GR_BezierPath2d.h"
#include "GR_StrokeFit.h"

void DT_BezierPathRecorder::AddPoint(UT_Point const& point)
{
    // Only neighbours are compared, so a drag returning to an earlier position records it again.
    if (m_points.empty() || m_points.back() != point)
        m_points.push_back(point);
}

void DT_BezierPathRecorder::AddPoints(UT_Point const* points, unsigned int count)
{
    for (unsigned int i = 0; i < count; ++i)
        AddPoint(points[i]);
}

void DT_BezierPathRecorder::SetRectPath(UT_Point const& a, UT_Point const& b)
{
    // Replaces whatever was recorded.
    m_points = {a, UT_Point(a.x, b.y), b, UT_Point(b.x, a.y), a};
}

void DT_BezierPathRecorder::GetPath(CGraphicOps const& ops, GR_BezierPath2d& path) const
{
    path.Clear();
    for (UT_Point const& point : m_points) {
        GR_Point2d model;
        ops.DeviceToModel(point, model);
        path.Append(model, true);
    }
}

void DT_BezierPathRecorder::GetFittedPath(CGraphicOps const& ops, double tolerance,
                                          GR_BezierPath2d& path) const
{
    GetPath(ops, path);
    // Fits in place; the tolerance is converted because the path is already in drawing
    // coordinates.
    GR_StrokeFit::Fit(path, path, GR_StrokeFit::DrawingTolerance(ops, tolerance));
}
