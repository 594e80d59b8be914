/*
 * Converts between world and device coordinates and sends simple shapes to a canvas builder. World
 * shapes are emitted directly, while markers of a fixed screen size are laid out in device pixels
 * with the canvas's model matrix swapped for the duration of the draw. The class holds no state of
 * its own: matrices, picking mode and canvas come from the context passed in. Drawing functions
 * return without output when there is no canvas or builder.
 */
#include "VU_Utils.h"

#include "CDRect.h"
#include "CGraphicOps.h"
#include "VS_Canvas.h"
#include "VS_Matrix.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// In drawing picking every shape takes the code of the innermost open pickable.
VS_RGBA ShownColour(CGraphicOps& ops, VS_RGBA const& colour)
{
    return ops.m_pickingMode == CGraphicOps::kDrawingPicking ? ops.ApplyColor(CM_ColorId_t(0)) : colour;
}

VS_Vector Flat(double x, double y, double z = 0.0)
{
    return VS_Vector(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// Draws the rectangle about d in device coordinates: the context's model
// matrix carries device pixels to the world meanwhile.
template <class Draw> void InDeviceSpace(CGraphicOps& ops, VS_Matrix const& deviceToModel, Draw draw)
{
    VS_Canvas* canvas = ops.GetVisualCanvas();
    if (!canvas)
        return;
    // The matrix in force is read before it is replaced and put back after the draw, so shapes
    // built later still land in the caller's space.
    VS_Matrix saved;
    canvas->GetBuilder().GetModelMatrix(saved);
    ops.SetModelMatrix(deviceToModel);
    draw(canvas);
    ops.SetModelMatrix(saved);
}

// Only x and y of d are used, so the marker is built at device depth 0. For d at (100, 50) and 8
// pixels the square runs from (96, 46) to (104, 54).
CDRect SquareAbout(VS_Vector const& d, double pixels)
{
    return CDRect(d.x - pixels / 2.0, d.y - pixels / 2.0, d.x + pixels / 2.0, d.y + pixels / 2.0);
}

// The point is in the space of the canvas's current model matrix, which is applied before the step
// to device coordinates. Call this before InDeviceSpace replaces that matrix.
VS_Vector DeviceOf(CGraphicOps& ops, VS_Vector const& point)
{
    VS_Matrix saved;
    if (VS_Canvas* canvas = ops.GetVisualCanvas())
        canvas->GetBuilder().GetModelMatrix(saved);
    VS_Vector device;
    ops.WorldToDevice(saved.TransformVector(point), device);
    return device;
}

} // namespace

void VU_Utils::ScreenSizeToWorld(CGraphicOps& ops, VS_Vector const& point, int dx, int dy, VS_Vector& result)
{
    // The offset is added in device space and carried back, so the current view's scale and
    // rotation are already in the result. Subtracting the point leaves a displacement, not a
    // position.
    VS_Vector device;
    ops.WorldToDevice(point, device);
    device.x += static_cast<float>(dx);
    device.y += static_cast<float>(dy);
    VS_Vector world;
    ops.DeviceToWorld(device, world);
    result = world - point;
}

double VU_Utils::ScreenSizeToWorld(CGraphicOps& ops, double pixels)
{
    // The pixels are split evenly over both axes and truncated: 10 pixels give a step of 7 each
    // way, a diagonal of about 9.9 pixels.
    int const step = static_cast<int>(pixels / std::numbers::sqrt2);
    VS_Vector v;
    ScreenSizeToWorld(ops, VS_Vector(0.0f, 0.0f, 0.0f), step, step, v);
    return v.Magnitude();
}

void VU_Utils::SetBBoxFromPoint(VS_Matrix const& toWorld, VS_Matrix const& fromWorld, CGraphicOps& ops,
                                VS_Vector const& point, CDRect& result, double pixels)
{
    VS_Vector d, dx, dy;
    // The point and its neighbours one unit along x and y are projected to learn where the local
    // axes head on screen. Normalizing drops the unit's projected length, so the handle keeps its
    // pixel size at any zoom.
    ops.WorldToDevice(toWorld.TransformVector(point), d);
    ops.WorldToDevice(toWorld.TransformVector(point + VS_Vector(1.0f, 0.0f, 0.0f)), dx);
    ops.WorldToDevice(toWorld.TransformVector(point + VS_Vector(0.0f, 1.0f, 0.0f)), dy);
    auto const reach = static_cast<float>(pixels);
    VS_Vector const ex = (dx - d).Normalize() * reach;
    VS_Vector const ey = (dy - d).Normalize() * reach;
    VS_Vector c1, c2;
    ops.DeviceToWorld(d + ex + ey, c1);
    ops.DeviceToWorld(d - ex - ey, c2);
    c1 = fromWorld.TransformVector(c1);
    c2 = fromWorld.TransformVector(c2);
    // c1 lies on the positive side of both local axes and c2 on the negative side, so top receives
    // the larger y. With an unrotated view at one pixel per unit, point (10, 10) and 5 pixels give
    // left 5, top 15, right 15, bottom 5.
    result.SetRect(c2.x, c1.y, c1.x, c2.y);
}

void VU_Utils::DrawLine(CGraphicOps& ops, VS_Canvas* canvas, VS_Vector const& from, VS_Vector const& to,
                        unsigned long colour)
{
    if (!canvas)
        return;
    VS_CanvasObjBuilder& builder = canvas->GetBuilder();
    builder.AddColor(ops.ApplyColor(colour));
    builder.BeginPolyline();
    builder.AddVertice(from);
    builder.AddVertice(to);
    builder.EndObject();
}

void VU_Utils::DrawOriginMarkers(CGraphicOps& ops, unsigned long colour)
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    if (!builder)
        return;
    builder->AddColor(ops.ApplyColor(colour));
    VS_Vector d;
    ops.WorldToDevice(VS_Vector(0.0f, 0.0f, 0.0f), d);
    // The window rectangle is in device coordinates, so each line is laid out there and converted
    // back to world ends. That keeps the lines reaching the window's edges whatever the zoom.
    UT_Rect const& window = ops.GetWindowCoord();
    auto line = [&](VS_Vector const& a, VS_Vector const& b) {
        VS_Vector wa, wb;
        ops.DeviceToWorld(a, wa);
        ops.DeviceToWorld(b, wb);
        builder->BeginPolyline();
        builder->AddVertice(wa);
        builder->AddVertice(wb);
        builder->EndObject();
    };
    line(Flat(window.left, d.y), Flat(window.right, d.y));
    line(Flat(d.x, window.top), Flat(d.x, window.bottom));
}

GR_Box2d VU_Utils::TransformBox(GR_Box2d const& box, VS_Matrix& matrix, double& depth, double z)
{
    GR_Point2d const& lo = box.GetMin();
    GR_Point2d const& hi = box.GetMax();
    // All four corners are needed, since under a rotation the extremes may come from any of them:
    // a quarter turn makes a box 2 wide and 1 high into one 1 wide and 2 high.
    VS_Vector const corners[] = {Flat(lo.x, lo.y, z), Flat(lo.x, hi.y, z), Flat(hi.x, lo.y, z),
                                 Flat(hi.x, hi.y, z)};
    GR_Box2d result;
    for (int i = 0; i < 4; ++i) {
        VS_Vector const t = matrix.TransformVector(corners[i]);
        result.AddClosed(GR_Point2d(t.x, t.y));
        // A matrix that tilts the box gives its corners different depths; the single value
        // returned stands for the first corner only.
        if (i == 0)
            depth = t.z;
    }
    return result;
}

GR_Box2d VU_Utils::TransformBox(GR_Box2d const& box, VS_Matrix& matrix)
{
    double depth = 0.0;
    return TransformBox(box, matrix, depth, 0.0);
}

void VU_Utils::DrawRectangle(CGraphicOps& ops, VS_Canvas* canvas, CDRect const& rect, bool fill,
                             VS_RGBA const& fillColour, bool outline, VS_RGBA const& outlineColour,
                             int lineWidth)
{
    if (!canvas)
        return;
    VS_CanvasObjBuilder& builder = canvas->GetBuilder();
    // The corners go round the perimeter, an order that serves both the triangle fan and the
    // outline.
    VS_Vector const corners[] = {Flat(rect.left, rect.top), Flat(rect.right, rect.top),
                                 Flat(rect.right, rect.bottom), Flat(rect.left, rect.bottom)};
    // The fill goes in before the outline, so that the border is drawn over it.
    if (fill) {
        builder.AddColor(ShownColour(ops, fillColour));
        builder.SetLineWidth(static_cast<float>(lineWidth));
        builder.BeginTriangleFan();
        for (VS_Vector const& v : corners)
            builder.AddVertice(v);
        builder.EndObject();
    }
    if (outline) {
        builder.AddColor(ShownColour(ops, outlineColour));
        builder.SetLineWidth(static_cast<float>(lineWidth));
        builder.BeginPolyline();
        for (VS_Vector const& v : corners)
            builder.AddVertice(v);
        // A polyline does not close itself, so the first corner is repeated to draw the fourth
        // side.
        builder.AddVertice(corners[0]);
        builder.EndObject();
    }
}

void VU_Utils::DrawCircle(CGraphicOps& ops, VS_Canvas* canvas, CDRect const& rect, bool fill,
                          VS_RGBA const& fillColour, bool outline, VS_RGBA const& outlineColour, float z,
                          int segments)
{
    // With neither fill nor outline there is nothing to draw; ruling that out here lets the last
    // branch of the path code below assume an outline.
    if (!canvas || (!fill && !outline))
        return;
    VS_CanvasObjBuilder& builder = canvas->GetBuilder();
    VS_RGBA const fillShown = ShownColour(ops, fillColour);
    VS_RGBA const outlineShown = ShownColour(ops, outlineColour);
    if (builder.SupportHighLevelContour()) {
        builder.SetLineWidth(1.0f);
        builder.AddEllipse(Flat(rect.left, rect.top, z), Flat(rect.right, rect.bottom, z));
        if (fill)
            builder.SetFillColor(fillShown);
        if (outline)
            builder.SetStrokeColor(outlineShown);
        if (fill && outline)
            builder.FillAndStrokePath();
        else if (fill)
            builder.FillPath();
        else
            builder.StrokePath();
        return;
    }
    // The polygon code reads points[0], so at least one segment must exist. The path branch above
    // ignores the count.
    if (segments < 1)
        return;
    auto const [cx, cy] = rect.CenterPoint();
    auto const [width, height] = rect.Size();
    // A rectangle may have its top above its bottom in value, as SetBBoxFromPoint produces, so the
    // radii are taken without sign.
    double const rx = std::fabs(width) / 2.0;
    double const ry = std::fabs(height) / 2.0;
    std::vector<VS_Vector> points;
    points.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        // The angles stop one step short of a full turn, so no point repeats the first. With 8
        // segments the step is 45 degrees: point 0 is at (cx + rx, cy) and point 2 at about (cx,
        // cy + ry).
        double const a = i * 6.283184 / segments;
        points.push_back(Flat(cx + rx * std::cos(a), cy + ry * std::sin(a), z));
    }
    if (fill) {
        builder.AddColor(fillShown);
        builder.BeginTriangleList();
        // Triangles fan out from points[0], which works because the polygon is convex. Eight
        // segments give 6 triangles, and fewer than 3 give none.
        for (int i = 1; i + 1 < segments; ++i) {
            builder.AddVertice(points[0]);
            builder.AddVertice(points[i]);
            builder.AddVertice(points[i + 1]);
        }
        builder.EndObject();
    }
    if (outline) {
        builder.AddColor(outlineShown);
        builder.BeginPolyline();
        for (VS_Vector const& p : points)
            builder.AddVertice(p);
        builder.AddVertice(points[0]);
        builder.EndObject();
    }
}

void VU_Utils::DrawFixedSizeFilledSquare(CGraphicOps& ops, VS_Vector const& point, double angle,
                                         VS_RGBA const& outlineColour, VS_RGBA const& fillColour,
                                         double pixels)
{
    // This has to come before InDeviceSpace, because DeviceOf reads the model matrix that
    // InDeviceSpace replaces.
    VS_Vector const d = DeviceOf(ops, point);
    // Turn about d in device space, then carry device pixels to the world.
    VS_Matrix turn;
    turn.RotateZMatrix(static_cast<float>(angle * std::numbers::pi / 180.0));
    // The factors apply from left to right: move d to the origin, turn, move back, then go from
    // device to world. Without the two translations the square would swing around the device
    // origin.
    VS_Matrix const toDevice =
        VS_Matrix::CreateTranslate(-d) * turn * VS_Matrix::CreateTranslate(d) * ops.GetInvMatrix();
    InDeviceSpace(ops, toDevice, [&](VS_Canvas* canvas) {
        DrawRectangle(ops, canvas, SquareAbout(d, pixels), true, fillColour, true, outlineColour, 1);
    });
}

void VU_Utils::DrawFixedSizeFilledCircle(CGraphicOps& ops, VS_Vector const& point,
                                         VS_RGBA const& outlineColour, VS_RGBA const& fillColour,
                                         double pixels)
{
    VS_Vector const d = DeviceOf(ops, point);
    // A circle looks the same at any angle, so the inverse matrix alone is enough and no turn is
    // needed.
    InDeviceSpace(ops, ops.GetInvMatrix(), [&](VS_Canvas* canvas) {
        DrawCircle(ops, canvas, SquareAbout(d, pixels), true, fillColour, true, outlineColour, 0.0f, 8);
    });
}
