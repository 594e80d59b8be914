/*
 * Outlines the area an elliptical tip sweeps while its size goes from s0 to s1, and paints a
 * preview of the tip. Outline takes the rim from a table shared by the whole process, returns one
 * tip when it covers the other, and otherwise joins the two tips at a pair of opposite rim points.
 */
#include "GR_OvalShapeBuilder.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

constexpr double kOvalDegree = std::numbers::pi / 180.0;

// The point (x, y) turned counterclockwise by angle degrees.
GR_Vector2d Turned(double x, double y, double angle)
{
    double const c = std::cos(angle * kOvalDegree);
    double const s = std::sin(angle * kOvalDegree);
    return GR_Vector2d(x * c - y * s, x * s + y * c);
}

// Holds the rim of a tip of size 1 for the last angle and ratio only, so a reference got from
// TableFor shows other values after a call with a different pair.
struct OvalTable
{
    GR_Vector2d directions[28];
    double angle = 0.0;
    double ratio = 0.0;
    bool built = false;
    unsigned builds = 0;
};

OvalTable& Table()
{
    static OvalTable table;
    return table;
}

OvalTable const& TableFor(double angle, double ratio)
{
    OvalTable& table = Table();
    if (!table.built || table.angle != angle || table.ratio != ratio) {
        for (int k = 0; k < 28; ++k) {
            double const phi = 2.0 * std::numbers::pi * k / 28.0;
            // The half axes are 1 and 1 / ratio, so ratio must not be 0: with ratio 2 and angle 0,
            // k = 7 gives (0, 0.5).
            table.directions[k] = Turned(std::cos(phi), std::sin(phi) / ratio, angle);
        }
        table.angle = angle;
        table.ratio = ratio;
        table.built = true;
        ++table.builds;
    }
    return table;
}

bool Near(double x, double target)
{
    return std::abs(x - target) < 0.001;
}

} // namespace

unsigned GR_OvalShapeBuilder::TableBuildCount()
{
    return Table().builds;
}

std::vector<GR_Point2d> GR_OvalShapeBuilder::Outline(GR_Point2d const& p0, GR_Point2d const& p1, double s0,
                                                     double s1, double angle, double ratio)
{
    auto const& directions = TableFor(angle, ratio).directions;
    if (OneTipCovers(p0, p1, s0, s1))
        return BiggerTip(directions, p0, p1, s0, s1);
    GR_Vector2d const d = p1 - p0;
    // The parameter of the ellipse's points whose tangent runs along the motion.
    double const x = std::atan2(d.x, -d.y) - angle * kOvalDegree;
    double const half = std::numbers::pi / 2.0;
    double t = half;
    // In the ellipse's own frame x is the direction of the motion's normal, and the rim's normal
    // at t has slope ratio * tan(t), hence the division. Near a quarter turn tan(x) grows without
    // bound, so t stays pi / 2.
    if (!Near(x, half) && !Near(x, 3.0 * half) && !Near(x, -half) && !Near(x, -3.0 * half))
        t = std::atan(std::tan(x) / ratio);
    GR_Vector2d a0 = Turned(s0 * std::cos(t), s0 * std::sin(t) / ratio, angle);
    GR_Vector2d a1 = Turned(s1 * std::cos(t), s1 * std::sin(t) / ratio, angle);
    GR_Vector2d b0 = -a0;
    GR_Vector2d b1 = -a1;
    // atan covers only half a turn, so a0 can fall on either side of the motion. All four vectors
    // flip together to keep a0 and a1 on the same side.
    if (!GR_Vector2d::VectorInBetweenAngle(b0, d, a0)) {
        a0 = -a0;
        a1 = -a1;
        b0 = -b0;
        b1 = -b1;
    }
    return TwoTipOutline(directions, p0, p1, s0, s1, a0, b0, a1, b1);
}

VS_CanvasObj* GR_OvalShapeBuilder::getCanvasObj(CGraphicOps& ops, GR_Point2d const& p0, GR_Point2d const& p1,
                                                double s0, double s1, double angle, double ratio)
{
    return MakeCanvasObj(ops, Outline(p0, p1, s0, s1, angle, ratio), p0, p1, 1.0f);
}

void GR_OvalShapeBuilder::drawPreview(QPainter& painter, UT_Rect& rect, unsigned long outerColour,
                                      unsigned long innerColour, float innerInset, float outerInset,
                                      double angle, double ratio)
{
    int const height = rect.Height();
    // A height of 40 with ratio 2 becomes 20, centred by moving the top down 10; ratio 0 keeps the
    // full height.
    int const reduced = ratio != 0.0 ? static_cast<int>(height / ratio) : height;
    int const top = rect.top + (height - reduced) / 2;
    UT_Rect const oval(rect.left, top, rect.right, top + reduced);
    int const cx = oval.left + static_cast<int>(std::ceil(oval.Width() / 2.0));
    int const cy = oval.top + static_cast<int>(std::ceil(oval.Height() / 2.0));
    painter.save();
    painter.translate(cx, cy);
    // Counterclockwise on the screen, whose y axis points down.
    painter.rotate(-angle);
    painter.translate(-cx, -cy);
    PaintEllipses(painter, oval, outerColour, innerColour, innerInset, outerInset);
    painter.restore();
}
