/*
 * Outlines the area a disc sweeps as its centre goes from p0 to p1 and its radius from s0 to s1,
 * and wraps that outline as a canvas object; the preview paints ellipses. Outline takes its
 * directions from one shared table.
 */
#include "GR_DefaultShapeBuilder.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

// The unit circle at 28 directions, computed once.
struct CircleTable
{
    GR_Vector2d directions[28];
    CircleTable()
    {
        for (int k = 0; k < 28; ++k) {
            double const phi = 2.0 * std::numbers::pi * k / 28.0;
            directions[k] = GR_Vector2d(std::cos(phi), std::sin(phi));
        }
    }
};

CircleTable const& Circle()
{
    static CircleTable const table;
    return table;
}

} // namespace

std::vector<GR_Point2d> GR_DefaultShapeBuilder::Outline(GR_Point2d const& p0, GR_Point2d const& p1, double s0,
                                                        double s1)
{
    auto const& directions = Circle().directions;
    // The code after this branch divides by the distance and takes a root, so the centres must
    // differ and |s1 - s0| may not exceed their distance.
    if (OneTipCovers(p0, p1, s0, s1))
        return BiggerTip(directions, p0, p1, s0, s1);
    GR_Vector2d const d = p1 - p0;
    double const length = d.GetLength();
    GR_Vector2d const u = d / length;
    GR_Vector2d const n(-u.y, u.x);
    // The normal t of an outer tangent meets t . u = -s. Radii 1 and 3 at distance 4 give s = 0.5
    // and r = 0.866.
    double const s = (s1 - s0) / length;
    double const r = std::sqrt(1.0 - s * s);
    GR_Vector2d const t1 = n * r - u * s;
    GR_Vector2d const t2 = -n * r - u * s;
    return TwoTipOutline(directions, p0, p1, s0, s1, t1 * s0, t2 * s0, t1 * s1, t2 * s1);
}

VS_CanvasObj* GR_DefaultShapeBuilder::getCanvasObj(CGraphicOps& ops, GR_Point2d const& p0,
                                                   GR_Point2d const& p1, double s0, double s1, double, double)
{
    return MakeCanvasObj(ops, Outline(p0, p1, s0, s1), p0, p1, 1.0f);
}

void GR_DefaultShapeBuilder::drawPreview(QPainter& painter, UT_Rect& rect, unsigned long outerColour,
                                         unsigned long innerColour, float innerInset, float outerInset,
                                         double, double)
{
    painter.save();
    PaintEllipses(painter, rect, outerColour, innerColour, innerInset, outerInset);
    painter.restore();
}
