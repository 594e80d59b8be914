#pragma once
// One freehand brush stroke while it is drawn: the centre line in drawing
// coordinates, the pen pressure along it and the pen's tip sizes and shape.
// Draws the stroke as a pressure-sized pen tip, the newest segment alone for
// live feedback or the whole stroke for rasterising; can replace its polyline
// by a fitted cubic path and smooth the pressures first. Draws with the
// colour the caller set on the context's builder.

#include "CPressureMap.h"
#include "GR_BezierPath2d.h"
#include "UT_Point.h"
#include "UT_Rect.h"

class CGraphicOps;
class GR_BrushShape;

class DT_FreehandRecorder
{
public:
    DT_FreehandRecorder() = default;

    // Sizes in drawing units at pressure 0 and 1; the shape is not owned.
    void SetPenAttributes(int minimum, int maximum, GR_BrushShape* shape);
    // A point in view pixels; one equal to the last recorded is dropped.
    void AddPoint(CGraphicOps const& ops, UT_Point const& point);
    // As above, with the pressure (0 to 1) sampled at the stroke's length.
    void AddPoint(CGraphicOps const& ops, UT_Point const& point, float pressure);
    void SmoothPressureMap(int passes, int halfWidth);
    // Tolerance in view pixels; needs two points on the curve.
    void FitBezierPath(CGraphicOps const& ops, double tolerance);
    // The view pixels the drawn stroke can cover.
    UT_Rect GetDeviceBBox(CGraphicOps const& ops) const;
    void Draw(CGraphicOps& ops) const;
    void DrawLastSegment(CGraphicOps& ops);

    GR_BezierPath2d const& GetPath() const { return m_path; }
    CPressureMap const& GetPressureMap() const { return m_pressureMap; }
    double GetLength() const { return m_length; }
    // The tip size at a pressure, in drawing units.
    double SizeAt(float pressure) const;

private:
    void DrawSegment(CGraphicOps& ops, GR_Point2d const& a, GR_Point2d const& b, double sa, double sb) const;

    CPressureMap m_pressureMap;
    GR_BezierPath2d m_path;
    double m_length = 0.0;
    int m_minimum = 0;
    int m_maximum = 0;
    GR_BrushShape* m_shape = nullptr; // not owned
};
