#pragma once
// Drawing operations the interactive tools share over a drawing context:
// sizes in screen pixels turned into world sizes, markers of a fixed screen
// size at world points, lines, rectangles and circles on a canvas, the origin
// lines across the window, boxes through a matrix. Colours pass through the
// context's colour transform; in drawing picking, rectangles and circles take
// the code of the innermost open pickable.

#include "GR_Box2d.h"
#include "VS_RGBA.h"
#include "VS_Vector.h"

class CDRect;
class CGraphicOps;
class VS_Canvas;
class VS_Matrix;

class VU_Utils
{
public:
    VU_Utils() = delete;

    // The world vector that moves the point by (dx, dy) device pixels.
    static void ScreenSizeToWorld(CGraphicOps& ops, VS_Vector const& point, int dx, int dy,
                                  VS_Vector& result);
    // The world length of about that many pixels at the world origin: a
    // diagonal step of whole pixels, so below the square root of 2 it is 0.
    static double ScreenSizeToWorld(CGraphicOps& ops, double pixels);
    // A handle rectangle about the point, in the point's own space, reaching
    // the pixels along the on-screen directions of that space's axes.
    // toWorld carries the point's space to the world, fromWorld back.
    static void SetBBoxFromPoint(VS_Matrix const& toWorld, VS_Matrix const& fromWorld, CGraphicOps& ops,
                                 VS_Vector const& point, CDRect& result, double pixels);
    static void DrawLine(CGraphicOps& ops, VS_Canvas* canvas, VS_Vector const& from, VS_Vector const& to,
                         unsigned long colour);
    // A horizontal and a vertical line through the world origin across the
    // whole window, on the context's canvas.
    static void DrawOriginMarkers(CGraphicOps& ops, unsigned long colour);
    // The box of the four corners through the matrix (at depth z); depth
    // receives the transformed depth of the (min x, min y) corner.
    static GR_Box2d TransformBox(GR_Box2d const& box, VS_Matrix& matrix, double& depth, double z);
    static GR_Box2d TransformBox(GR_Box2d const& box, VS_Matrix& matrix);
    static void DrawRectangle(CGraphicOps& ops, VS_Canvas* canvas, CDRect const& rect, bool fill,
                              VS_RGBA const& fillColour, bool outline, VS_RGBA const& outlineColour,
                              int lineWidth);
    // The ellipse inscribed in the rectangle at depth z: a path where the
    // canvas fills paths, else a polygon of the segments (at least 1).
    static void DrawCircle(CGraphicOps& ops, VS_Canvas* canvas, CDRect const& rect, bool fill,
                           VS_RGBA const& fillColour, bool outline, VS_RGBA const& outlineColour, float z,
                           int segments);
    // A square of pixels per side turned by angle degrees about the point, on
    // the context's canvas. Outline colour first, fill second.
    static void DrawFixedSizeFilledSquare(CGraphicOps& ops, VS_Vector const& point, double angle,
                                          VS_RGBA const& outlineColour, VS_RGBA const& fillColour,
                                          double pixels);
    // A circle of pixels across about the point (an octagon on canvases
    // without paths).
    static void DrawFixedSizeFilledCircle(CGraphicOps& ops, VS_Vector const& point,
                                          VS_RGBA const& outlineColour, VS_RGBA const& fillColour,
                                          double pixels);
};
