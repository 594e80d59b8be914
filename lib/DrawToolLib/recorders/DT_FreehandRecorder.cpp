/*
 * Records a pen stroke in drawing coordinates together with its pressure, and draws it as segments
 * of varying width. AddPoint extends the path and the running length, and the pressure map is
 * keyed by that length. Drawing measures the length again along the path, looks up the pressure
 * there and turns it into a brush size. Smoothing and fitting work on the recorded data in place.
 */
#include "DT_FreehandRecorder.h"

#include "CGraphicOps.h"
#include "GR_BezierPathDiscretizer.h"
#include "GR_Box2d.h"
#include "GR_BrushShape.h"
#include "GR_StrokeFit.h"

// The sizes are in drawing units. A null shape is accepted, and DrawSegment then draws nothing.
void DT_FreehandRecorder::SetPenAttributes(int minimum, int maximum, GR_BrushShape* shape)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_shape = shape;
}

void DT_FreehandRecorder::AddPoint(CGraphicOps const& ops, UT_Point const& point)
{
    GR_Point2d model;
    ops.DeviceToModel(point, model);
    // Converted to the path's own point type before the comparison, so that a repeated position
    // equals what was stored for it.
    GR_BezierPath2d::Point const stored(model);
    if (m_path.GetNumPoints() > 0 && m_path.GetPoints().back() == stored)
        return;
    m_path.Append(stored.GetPoint(), true);
    std::size_t const count = m_path.GetNumPoints();
    // Adds up the distances between neighbours: (0, 0), (3, 4), (3, 10) give the lengths 0, 5 and
    // 11. The first point starts again at 0.
    if (count >= 2)
        m_length += (m_path.GetPoint(count - 1) - m_path.GetPoint(count - 2)).GetLength();
    else
        m_length = 0.0;
}

void DT_FreehandRecorder::AddPoint(CGraphicOps const& ops, UT_Point const& point, float pressure)
{
    // Must come first: the pressure belongs to the length that includes this point.
    AddPoint(ops, point);
    // A repeated point still offers its pressure: the map keeps the larger.
    m_pressureMap.Append(pressure, static_cast<float>(m_length));
}

void DT_FreehandRecorder::SmoothPressureMap(int passes, int halfWidth)
{
    m_pressureMap.Smooth(passes, halfWidth);
}

void DT_FreehandRecorder::FitBezierPath(CGraphicOps const& ops, double tolerance)
{
    // A single point has no curve to fit and stays as the dot it is.
    if (m_path.GetNumPointsOnCurve() < 2)
        return;
    // m_length and the pressure map are left as measured on the recorded points.
    GR_StrokeFit::Fit(m_path, m_path, GR_StrokeFit::DrawingTolerance(ops, tolerance));
}

UT_Rect DT_FreehandRecorder::GetDeviceBBox(CGraphicOps const& ops) const
{
    GR_Box2d box;
    // Control points of a fitted path are included too; a cubic curve stays within the hull of its
    // points, so the box covers it.
    for (std::size_t i = 0; i < m_path.GetNumPoints(); ++i) {
        GR_Point2d device;
        ops.ModelToDevice(m_path.GetPoint(static_cast<unsigned>(i)), device);
        box.AddClosed(device);
    }
    // Leaves room for the largest brush, converted to pixels, plus 2: a maximum of 10 at two
    // pixels per unit enlarges by 22.
    box.Enlarge(ops.ModelToDevice(static_cast<double>(m_maximum)) + 2.0);
    return box.GetIntegerRect();
}

double DT_FreehandRecorder::SizeAt(float pressure) const
{
    // Linear between the limits: with 2 and 10, pressure 0.25 gives 4.
    return m_minimum + (static_cast<double>(m_maximum) - m_minimum) * pressure;
}

void DT_FreehandRecorder::DrawSegment(CGraphicOps& ops, GR_Point2d const& a, GR_Point2d const& b, double sa,
                                      double sb) const
{
    if (m_shape)
        m_shape->draw(ops, a, b, sa, sb);
}

void DT_FreehandRecorder::Draw(CGraphicOps& ops) const
{
    std::size_t const count = m_path.GetNumPoints();
    int hint = 0;
    // Points as recorded are drawn directly, which also covers an empty path and a single point.
    if (m_path.IsPolyline() || count < 2) {
        if (count == 0)
            return;
        double previous = SizeAt(m_pressureMap.GetPressureAt(0.0f, hint));
        if (count == 1) {
            // A segment from the point to itself makes the dot of a click.
            DrawSegment(ops, m_path.GetPoint(0), m_path.GetPoint(0), previous, previous);
            return;
        }
        double s = 0.0;
        for (unsigned i = 1; i < count; ++i) {
            GR_Point2d const a = m_path.GetPoint(i - 1);
            GR_Point2d const b = m_path.GetPoint(i);
            // Summed as AddPoint summed m_length, so each lookup falls where that point's pressure
            // was stored.
            s += (b - a).GetLength();
            double const size = SizeAt(m_pressureMap.GetPressureAt(static_cast<float>(s), hint));
            DrawSegment(ops, a, b, previous, size);
            // Each segment starts at the size the last one ended with, so the width has no jumps.
            previous = size;
        }
        return;
    }
    // A fitted path is flattened at the view's resolution.
    GR_BezierPathDiscretizer discretizer(ops.ModelToDevice(1.0));
    discretizer.Init(m_path);
    GR_Point2d previousPoint;
    if (!discretizer.GetNextPoint(previousPoint))
        return;
    double previous = SizeAt(m_pressureMap.GetPressureAt(0.0f, hint));
    double s = 0.0;
    GR_Point2d point;
    while (discretizer.GetNextPoint(point)) {
        // Lengths are now taken along the flattened curve, while the pressures keep their recorded
        // positions.
        s += (point - previousPoint).GetLength();
        double const size = SizeAt(m_pressureMap.GetPressureAt(static_cast<float>(s), hint));
        DrawSegment(ops, previousPoint, point, previous, size);
        previousPoint = point;
        previous = size;
    }
}

// Draws just the newest segment, so a stroke in progress needs no full redraw. It takes the last
// two points and m_length as recorded, so it belongs before FitBezierPath.
void DT_FreehandRecorder::DrawLastSegment(CGraphicOps& ops)
{
    std::size_t const count = m_path.GetNumPoints();
    if (count == 0)
        return;
    GR_Point2d const b = m_path.GetPoint(static_cast<unsigned>(count - 1));
    // With one point both ends coincide, and a dot is drawn.
    GR_Point2d const a = count > 1 ? m_path.GetPoint(static_cast<unsigned>(count - 2)) : b;
    double const sb = SizeAt(m_pressureMap.GetPressureAt(static_cast<float>(m_length)));
    // The segment's start lies its own length before the end: with m_length 11 and a last segment
    // of 6, the pressure is read at 5.
    double const sa = SizeAt(m_pressureMap.GetPressureAt(static_cast<float>(m_length - (b - a).GetLength())));
    DrawSegment(ops, a, b, sa, sb);
}
