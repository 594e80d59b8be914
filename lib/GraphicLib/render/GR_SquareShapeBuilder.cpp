/*
 * Turns a segment between two square tips into a six-point outline and draws the tip's preview as
 * two nested squares. Outline picks the corners from the quadrant of the motion, and getCanvasObj
 * hands the result to the base class.
 */
#include "GR_SquareShapeBuilder.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

GR_Vector2d UnitAt(double degrees)
{
    return GR_Vector2d(std::cos(degrees * kDegree), std::sin(degrees * kDegree));
}

} // namespace

std::vector<GR_Point2d> GR_SquareShapeBuilder::Outline(GR_Point2d const& p0, GR_Point2d const& p1, double s0,
                                                       double s1)
{
    GR_Vector2d const d = p1 - p0;
    // A segment of zero length has no direction and is treated as pointing along 0 degrees.
    double theta = d.IsZero() ? 0.0 : std::atan2(d.y, d.x) / kDegree;
    // atan2 also gives negative angles; -30 becomes 330, so the quadrant tests need only upper
    // bounds.
    if (theta < 0.0)
        theta += 360.0;
    // These starting values serve directions from 270 up to 360 degrees.
    double a = 45.0;
    double b = -45.0;
    if (theta < 90.0) {
        a = -45.0;
        b = 45.0;
    } else if (theta < 180.0) {
        a = -135.0;
        b = 135.0;
    } else if (theta < 270.0) {
        a = 135.0;
        b = -135.0;
    }
    GR_Vector2d const u = UnitAt(a);
    GR_Vector2d const w = UnitAt(b);
    // For motion along +x, a is -45 and b is 45. The points are then the start's upper left, lower
    // left and lower right corners (y up), followed by the end's lower right, upper right and
    // upper left, which go round the hull without crossing.
    return {p0 - u * s0, p0 - w * s0, p0 + u * s0, p1 + u * s1, p1 + w * s1, p1 - u * s1};
}

VS_CanvasObj* GR_SquareShapeBuilder::getCanvasObj(CGraphicOps& ops, GR_Point2d const& p0,
                                                  GR_Point2d const& p1, double s0, double s1, double, double)
{
    return MakeCanvasObj(ops, Outline(p0, p1, s0, s1), p0, p1, 2.0f);
}

void GR_SquareShapeBuilder::drawPreview(QPainter& painter, UT_Rect& rect, unsigned long outerColour,
                                        unsigned long innerColour, float innerInset, float outerInset, double,
                                        double)
{
    painter.save();
    auto square = [&](unsigned long colour, float inset) {
        UT_Rect const r = InsetRect(rect, inset);
        UseColour(painter, colour);
        painter.drawRect(QRect(r.left, r.top, r.Width(), r.Height()));
    };
    // The outer square goes first because the inner one is painted over it.
    square(outerColour, outerInset);
    square(innerColour, innerInset);
    painter.restore();
}
