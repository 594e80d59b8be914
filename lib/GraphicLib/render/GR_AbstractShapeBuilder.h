#pragma once
// Builds the area a pen tip sweeps along one segment of a stroke being drawn
// (a triangle fan of its outline plus the centre line that keeps very thin
// strokes visible), and paints the tip's preview in a widget.
//
// Sizes are the distance from the tip's centre to its rim; angles are
// degrees; ratio is the tip's length-to-width ratio. Preview colours are
// packed 0x00BBGGRR and opaque; an inset f leaves ceil(extent * f / 2)
// pixels free on each side of the rectangle.

#include "GR_Point2d.h"
#include "GR_Vector2d.h"
#include "UT_Rect.h"

#include <vector>

class CGraphicOps;
class QPainter;
class VS_CanvasObj;

class GR_AbstractShapeBuilder
{
public:
    GR_AbstractShapeBuilder() = default;
    GR_AbstractShapeBuilder(GR_AbstractShapeBuilder const&) = delete;
    GR_AbstractShapeBuilder& operator=(GR_AbstractShapeBuilder const&) = delete;
    virtual ~GR_AbstractShapeBuilder() = default;

    // A new object the caller owns; none without a canvas on ops. p0 and p1
    // are in the context's model space.
    virtual VS_CanvasObj* getCanvasObj(CGraphicOps& ops, GR_Point2d const& p0, GR_Point2d const& p1,
                                       double s0, double s1, double angle, double ratio) = 0;
    // The tip at the pen's largest size in outerColour, over it at the
    // smallest in innerColour. The painter's state is given back.
    virtual void drawPreview(QPainter& painter, UT_Rect& rect, unsigned long outerColour,
                             unsigned long innerColour, float innerInset, float outerInset, double angle,
                             double ratio) = 0;

    // The rectangle with the inset taken off each side.
    static UT_Rect InsetRect(UT_Rect const& rect, float inset);

protected:
    // Number of outline directions of the disc and oval tips.
    static constexpr int kDirections = 28;

    // The convex outline of a tip at p0 and one at p1 in angular order:
    // directions are the unit outline, A the tangent offsets on the left of
    // the motion, B on the right.
    static std::vector<GR_Point2d> TwoTipOutline(GR_Vector2d const (&directions)[kDirections],
                                                 GR_Point2d const& p0, GR_Point2d const& p1, double s0,
                                                 double s1, GR_Vector2d const& a0, GR_Vector2d const& b0,
                                                 GR_Vector2d const& a1, GR_Vector2d const& b1);
    // True when one tip covers the other: the outline is the bigger tip.
    static bool OneTipCovers(GR_Point2d const& p0, GR_Point2d const& p1, double s0, double s1);
    static std::vector<GR_Point2d> BiggerTip(GR_Vector2d const (&directions)[kDirections],
                                             GR_Point2d const& p0, GR_Point2d const& p1, double s0,
                                             double s1);
    // One fan of the outline, then the segment p0-p1 as a line of lineWidth.
    static VS_CanvasObj* MakeCanvasObj(CGraphicOps& ops, std::vector<GR_Point2d> const& outline,
                                       GR_Point2d const& p0, GR_Point2d const& p1, float lineWidth);
    // Outer then inner ellipse in their inset rectangles.
    static void PaintEllipses(QPainter& painter, UT_Rect const& rect, unsigned long outerColour,
                              unsigned long innerColour, float innerInset, float outerInset);
    // A pen and a solid brush of the colour.
    static void UseColour(QPainter& painter, unsigned long colour);
};
