/*
 * The geometry and painting shared by the tip builders. For a stroke segment, OneTipCovers decides
 * between two outlines: BiggerTip when one tip hides the other, TwoTipOutline when both show.
 * MakeCanvasObj then records the chosen outline as a canvas object. The preview helpers are
 * separate from this and paint straight into a QPainter.
 */
#include "GR_AbstractShapeBuilder.h"

#include "CGraphicOps.h"
#include "VS_CanvasObj.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_RGBA.h"

#include <QPainter>

#include <cmath>

UT_Rect GR_AbstractShapeBuilder::InsetRect(UT_Rect const& rect, float inset)
{
    // Rounded up, so any positive inset on a non-empty extent takes at least one pixel per side:
    // extent 100 with inset 0.25 gives 12.5, hence 13.
    int const dx = static_cast<int>(std::ceil(rect.Width() * inset / 2.0f));
    int const dy = static_cast<int>(std::ceil(rect.Height() * inset / 2.0f));
    return UT_Rect(rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy);
}

bool GR_AbstractShapeBuilder::OneTipCovers(GR_Point2d const& p0, GR_Point2d const& p1, double s0, double s1)
{
    double const length = (p1 - p0).GetLength();
    // For round tips, sizes 10 and 6 with centres 3 apart pass, as 10 - 6 is at least 3 and the
    // smaller disc lies inside the larger.
    return length == 0.0 || std::abs(s0 - s1) >= length;
}

std::vector<GR_Point2d> GR_AbstractShapeBuilder::BiggerTip(GR_Vector2d const (&directions)[kDirections],
                                                           GR_Point2d const& p0, GR_Point2d const& p1,
                                                           double s0, double s1)
{
    // With equal sizes the tip at p1 is taken.
    GR_Point2d const& centre = s0 > s1 ? p0 : p1;
    double const size = s0 > s1 ? s0 : s1;
    std::vector<GR_Point2d> outline;
    outline.reserve(kDirections);
    for (GR_Vector2d const& t : directions)
        outline.push_back(centre + t * size);
    return outline;
}

std::vector<GR_Point2d> GR_AbstractShapeBuilder::TwoTipOutline(GR_Vector2d const (&directions)[kDirections],
                                                               GR_Point2d const& p0, GR_Point2d const& p1,
                                                               double s0, double s1, GR_Vector2d const& a0,
                                                               GR_Vector2d const& b0, GR_Vector2d const& a1,
                                                               GR_Vector2d const& b1)
{
    std::vector<GR_Point2d> outline;
    // Room for each direction once, plus the four tangent points.
    outline.reserve(kDirections + 4);
    // Shared by arc and rest, so each direction is used once and in order, whichever tip it goes
    // to.
    int k = 0;
    // Outline points of one tip while the direction lies in the turn from u to w.
    auto arc = [&](GR_Point2d const& centre, double size, GR_Vector2d const& u, GR_Vector2d const& w) {
        while (k < kDirections && GR_Vector2d::VectorInBetweenAngle(u, directions[k], w))
            outline.push_back(centre + directions[k++] * size);
    };
    auto rest = [&](GR_Point2d const& centre, double size) {
        for (; k < kDirections; ++k)
            outline.push_back(centre + directions[k] * size);
    };
    // The first direction may fall in the middle of a tip's arc, so the outline starts on the tip
    // that owns it and returns there at the end. If directions 0 to 5 belong to p1 and 6 to 19 to
    // p0, rest gives 20 to 27 to p1 again. Starting on the other tip would break the angular
    // order.
    if (GR_Vector2d::VectorInBetweenAngle(b0, directions[0], a0)) {
        arc(p1, s1, b0, a0);
        outline.push_back(p1 + a1);
        outline.push_back(p0 + a0);
        arc(p0, s0, a0, b0);
        outline.push_back(p0 + b0);
        outline.push_back(p1 + b1);
        rest(p1, s1);
    } else {
        arc(p0, s0, a0, b0);
        outline.push_back(p0 + b0);
        outline.push_back(p1 + b1);
        arc(p1, s1, b0, a0);
        outline.push_back(p1 + a1);
        outline.push_back(p0 + a0);
        rest(p0, s0);
    }
    return outline;
}

VS_CanvasObj* GR_AbstractShapeBuilder::MakeCanvasObj(CGraphicOps& ops, std::vector<GR_Point2d> const& outline,
                                                     GR_Point2d const& p0, GR_Point2d const& p1,
                                                     float lineWidth)
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    if (!builder)
        return nullptr;
    auto vertex = [](GR_Point2d const& p) {
        return VS_Vector(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
    };
    builder->Begin(false);
    // The first outline point is the hub of all the triangles, which fills the area correctly
    // because the outline is convex; 32 points make 30 triangles.
    builder->BeginTriangleFan();
    for (GR_Point2d const& p : outline)
        builder->AddVertice(vertex(p));
    builder->EndObject();
    builder->SetLineWidth(lineWidth);
    builder->BeginLineList();
    builder->AddVertice(vertex(p0));
    builder->AddVertice(vertex(p1));
    builder->EndObject();
    return builder->End();
}

// Replaces the painter's pen and brush without saving them, and so does PaintEllipses through it;
// a drawPreview that calls either must save and restore the painter itself.
void GR_AbstractShapeBuilder::UseColour(QPainter& painter, unsigned long colour)
{
    QColor const qColour = VS_RGBA::COLORREFToQColor(colour);
    painter.setPen(qColour);
    painter.setBrush(QBrush(qColour, Qt::SolidPattern));
}

void GR_AbstractShapeBuilder::PaintEllipses(QPainter& painter, UT_Rect const& rect, unsigned long outerColour,
                                            unsigned long innerColour, float innerInset, float outerInset)
{
    auto ellipse = [&](unsigned long colour, float inset) {
        UT_Rect const r = InsetRect(rect, inset);
        UseColour(painter, colour);
        painter.drawEllipse(QRect(r.left, r.top, r.Width(), r.Height()));
    };
    // The order matters: the inner ellipse is opaque and painted on top, and a ring of the outer
    // colour shows where the inner inset is the larger one.
    ellipse(outerColour, outerInset);
    ellipse(innerColour, innerInset);
}
