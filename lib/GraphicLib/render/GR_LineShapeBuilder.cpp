/*
 * Builds the four-cornered outline swept by a segment tip whose half length goes from s0 to s1,
 * and paints a two-colour preview of such a tip.
 */
#include "GR_LineShapeBuilder.h"

#include <QPainter>

#include <cmath>
#include <numbers>

std::vector<GR_Point2d> GR_LineShapeBuilder::Outline(GR_Point2d const& p0, GR_Point2d const& p1, double s0,
                                                     double s1, double angle)
{
    double const radians = angle * std::numbers::pi / 180.0;
    GR_Vector2d const v(std::cos(radians), std::sin(radians));
    // The corners go round the shape so that its sides do not cross: at angle 0, from (0, 0) to
    // (0, 10) with s0 = 1 and s1 = 2, they are (-1, 0), (1, 0), (2, 10), (-2, 10).
    return {p0 - v * s0, p0 + v * s0, p1 + v * s1, p1 - v * s1};
}

VS_CanvasObj* GR_LineShapeBuilder::getCanvasObj(CGraphicOps& ops, GR_Point2d const& p0, GR_Point2d const& p1,
                                                double s0, double s1, double angle, double)
{
    return MakeCanvasObj(ops, Outline(p0, p1, s0, s1, angle), p0, p1, 2.0f);
}

void GR_LineShapeBuilder::drawPreview(QPainter& painter, UT_Rect& rect, unsigned long outerColour,
                                      unsigned long innerColour, float innerInset, float outerInset,
                                      double angle, double)
{
    int const cx = rect.left + static_cast<int>(std::ceil(rect.Width() / 2.0));
    int const cy = rect.top + static_cast<int>(std::ceil(rect.Height() / 2.0));
    painter.save();
    painter.translate(cx, cy);
    painter.rotate(-angle);
    painter.translate(-cx, -cy);
    auto line = [&](unsigned long colour, float inset) {
        UT_Rect const r = InsetRect(rect, inset);
        UseColour(painter, colour);
        // Read back after UseColour, so that widening the pen keeps its colour.
        QPen pen = painter.pen();
        pen.setWidth(2);
        painter.setPen(pen);
        painter.drawLine(r.left, cy, r.right, cy);
    };
    // The outer line goes first because the inner one is painted over it.
    line(outerColour, outerInset);
    line(innerColour, innerInset);
    painter.restore();
}
