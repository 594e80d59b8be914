/*
 * Draws a camera through the context's canvas builder and works out the geometry that goes with
 * it. DrawCamera picks the colour and sends view types 1, 2 and 3 to the camera, side and top
 * drawing; side and top share DrawViewLines, which lays its lines out in device coordinates.
 * HandleWorldPosFromFOV and FOVFromHandleScreenPos are inverse mappings of the field-of-view
 * handle, so their constants must change together. Angles come from the camera in degrees and are
 * halved and turned into radians before any trigonometry.
 */
#include "SP_CameraDrawingObj.h"

#include "AS_CameraLevelObj.h"
#include "CGraphicOps.h"
#include "GR_Box2d.h"
#include "GR_PickingColorTransform.h"
#include "SP_Cube.h"
#include "SP_PickableMaker.h"
#include "SP_Utils.h"
#include "UT_Point.h"
#include "VS_CanvasObjBuilder.h"
#include "VU_Utils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
// Shared by the image frame and both handle mappings; changing it in one place alone would part
// the handle from the frame.
constexpr double kFrameDistance = 4000.0;
constexpr double kFrustumHalfWidth = 400.0;
constexpr int kCameraPickingPurpose = 1;
constexpr unsigned long kDefaultCameraColour = 0xC0C0C0;
// Red is the lowest byte here, so the current camera is bright red and the others a dark red. Fill
// uses this colour too.
constexpr unsigned long kCurrentCameraColour = 0x0000FF;
constexpr unsigned long kCameraColour = 0x000040;

double Radians(double degrees)
{
    return degrees * kPi / 180.0;
}

VS_Vector At(double x, double y, double z)
{
    return VS_Vector(float(x), float(y), float(z));
}

// The line is not closed by itself: a caller that wants a loop repeats the first point, as the
// frames below do with five points for four corners.
void Polyline(VS_CanvasObjBuilder& builder, std::initializer_list<VS_Vector> points)
{
    builder.BeginPolyline();
    for (const VS_Vector& p : points)
        builder.AddVertice(p);
    builder.EndObject();
}

// A translucent red fill, unless picking.
void Fill(VS_CanvasObjBuilder& builder, CGraphicOps& ops, std::initializer_list<VS_Vector> strip)
{
    // Without the fill, the inside of a frame does not count as a hit on the camera.
    if (ops.m_pickingMode == kCameraPickingPurpose)
        return;
    VS_RGBA red = ops.ApplyColor(kCurrentCameraColour);
    red.a = 32;
    builder.AddColor(red);
    builder.BeginTriangleStrip();
    for (const VS_Vector& p : strip)
        builder.AddVertice(p);
    builder.EndObject();
}

} // namespace

SP_CameraDrawingObj::SP_CameraDrawingObj(AS_CameraLevelObj* camera, AS_CameraLevelObj* activeCamera)
    : m_camera(camera), m_activeCamera(activeCamera)
{
}

double SP_CameraDrawingObj::Aspect() const
{
    // A height of zero is treated as a square image instead of dividing by zero.
    return m_camera->GetHeight() != 0.0 ? m_camera->GetWidth() / m_camera->GetHeight() : 1.0;
}

void SP_CameraDrawingObj::DrawCamera(CGraphicOps& ops, short frame, bool isCurrent, bool isActive,
                                     bool isDefault, bool transparency)
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    // The null test for the camera is made here alone; the methods called directly need a camera.
    if (!builder || !m_camera)
        return;
    SetDefaultColor(builder, ops);
    // The default camera keeps its own colour even while it is the current one.
    const unsigned long colour = isDefault   ? kDefaultCameraColour
                                 : isCurrent ? kCurrentCameraColour
                                             : kCameraColour;
    SetColor(builder, ops.ApplyColor(colour));
    switch (ops.CurrentViewType()) {
    case 1:
        DrawInCameraView(builder, ops, frame, isCurrent, isActive, transparency);
        break;
    case 2:
        DrawInSideView(builder, ops, frame);
        break;
    case 3:
        DrawInTopView(builder, ops, frame);
        break;
    default:
        break;
    }
}

void SP_CameraDrawingObj::DrawInCameraView(VS_CanvasObjBuilder* builder, CGraphicOps& ops, short frame,
                                           bool isCurrent, bool isActive, bool transparency)
{
    const double x = m_camera->GetOffsetEW();
    const double y = m_camera->GetOffsetNS();
    const double z = m_camera->GetOffsetFB();
    const double fov = m_camera->GetFOVValueAt(frame);
    // The field of view spans the full width, hence the half angle: at 90 degrees hw is 4000, and
    // with an aspect of 2 hh is 2000.
    const double hw = kFrameDistance * std::tan(Radians(fov) / 2.0);
    const double hh = hw / Aspect();
    // A camera whose z is at most 1 below the active one's gets the image frame, one further ahead
    // its point and frustum. With the active camera at 100, a camera at 99 gets the frame and one
    // at 98 the frustum. Without an active camera, the frustum is drawn unless isActive is set.
    if (isActive || (m_activeCamera && m_activeCamera->GetOffsetFB() <= z + 1.0)) {
        const double zr = z - kFrameDistance + 1.0;
        builder->SetLineWidth(4.0f);
        Polyline(*builder, {At(x + hw, y + hh, zr), At(x + hw, y - hh, zr), At(x - hw, y - hh, zr),
                            At(x - hw, y + hh, zr), At(x + hw, y + hh, zr)});
        // Reset before the return below, so that later lines are not drawn four wide.
        builder->SetLineWidth(1.0f);
        if (!isCurrent)
            return;
        // The corners zigzag from side to side, as a triangle strip needs; taken round the edge
        // like the outline, the two triangles would overlap and leave part of the frame empty.
        if (transparency)
            Fill(*builder, ops,
                 {At(x + hw, y + hh, zr), At(x - hw, y + hh, zr), At(x + hw, y - hh, zr),
                  At(x - hw, y - hh, zr)});
        const int start = m_camera->GetStartFrame();
        // The last frame is included: start 5 and duration 10 cover frames 5 to 14.
        const bool inFrames = frame >= start && frame <= start + m_camera->GetDuration() - 1;
        // The handle belongs to a camera both current and active. An animated field of view shows
        // it only on the camera's own frames, a static one on every frame.
        if (isActive && (m_camera->IsStaticFOV() || inFrames)) {
            // Null outside camera picking. The square must be drawn between begin and end, with
            // the context from the first handed to the second, to be picked as the handle.
            GR_PickingColorTransform* picking =
                ops.m_pickingMode == kCameraPickingPurpose ? ops.GetPickingTransform() : nullptr;
            GR_PickingColorTransform::Context context{};
            if (picking)
                context = picking->BeginPickableObj(SP_PickableMaker::Make(
                    [](const SP_PickableMaker& maker) { return maker.MakeHandle(0, 0.0); }));
            VS_Vector handle = At(x + HandleWorldPosFromFOV(fov), y - hh - 8.0, zr);
            SP_Utils::DrawFixedSizeFilledSquare(ops, handle, 0.0, ops.ApplyColor(0ul), 8.0);
            if (picking)
                picking->EndPickableObj(context);
        }
        return;
    }
    const double d = CalculateFrustumDepth(frame);
    const double zf = z - d;
    const double h = kFrustumHalfWidth / Aspect();
    const double w = kFrustumHalfWidth;
    builder->SetPointSize(10.0f);
    builder->BeginPointList();
    builder->AddVertice(At(x, y, z));
    builder->EndObject();
    builder->SetPointSize(1.0f);
    // A camera that is not current shows as a mere point; the point size has already been reset.
    if (!isCurrent)
        return;
    builder->SetLineWidth(3.0f);
    Polyline(*builder, {At(x + w, y + h, zf), At(x - w, y + h, zf), At(x - w, y - h, zf),
                        At(x + w, y - h, zf), At(x + w, y + h, zf)});
    builder->SetLineWidth(1.0f);
    // Each line runs from one corner through the camera's position to another, so two lines make
    // the four edges of the pyramid.
    Polyline(*builder, {At(x + w, y + h, zf), At(x, y, z), At(x + w, y - h, zf)});
    Polyline(*builder, {At(x - w, y + h, zf), At(x, y, z), At(x - w, y - h, zf)});
    if (transparency)
        Fill(*builder, ops,
             {At(x + w, y + h, zf), At(x - w, y + h, zf), At(x + w, y - h, zf), At(x - w, y - h, zf)});
}

void SP_CameraDrawingObj::DrawInTopView(VS_CanvasObjBuilder* builder, CGraphicOps& ops, short frame)
{
    DrawViewLines(builder, ops, frame, false);
}

void SP_CameraDrawingObj::DrawInSideView(VS_CanvasObjBuilder* builder, CGraphicOps& ops, short frame)
{
    DrawViewLines(builder, ops, frame, true);
}

void SP_CameraDrawingObj::DrawViewLines(VS_CanvasObjBuilder* builder, CGraphicOps& ops, short frame,
                                        bool side)
{
    VS_Matrix model = ops.GetModelMatrix();
    builder->GetModelMatrix(model);
    const double fov = m_camera->GetFOVValueAt(frame);
    const double a = GetEffectiveFOV(Radians(fov) / 2.0, side, model);
    // The cotangent tells how far a line advances along the viewing direction for each pixel
    // sideways: 1 at a half-angle of 45 degrees, more for a narrower field.
    const double k = std::cos(a) / std::sin(a);
    const VS_Vector apexWorld =
        model.TransformVector(At(m_camera->GetOffsetEW(), m_camera->GetOffsetNS(), m_camera->GetOffsetFB()));
    VS_Vector apex;
    ops.WorldToDevice(apexWorld, apex);
    const double dx = apex.x;
    const double dy = apex.y;
    const double width = ops.GetWindowCoord().Width();
    const double height = ops.GetWindowCoord().Height();
    VS_Vector device[3];
    // The ends lie on the window's borders: top and bottom in the side view, left and right in the
    // top view. With k = 1, a side view apex at (100, 200) and a height of 480, they are (310, 0)
    // and (390, 480), the extra 10 included.
    if (side) {
        device[0] = At(dx + dy * k + 10.0, 0.0, 0.5);
        device[2] = At(dx + (height - dy) * k + 10.0, height, 0.5);
    } else {
        device[0] = At(0.0, dy - (dx * k + 10.0), 0.5);
        device[2] = At(width, dy - ((width - dx) * k + 10.0), 0.5);
    }
    device[1] = At(dx, dy, 0.5);
    const bool picking = ops.m_pickingMode == kCameraPickingPurpose;
    const VS_Matrix saved = ops.GetModelMatrix();
    // The apex already went through the model matrix, so the points converted back are world
    // points; drawing them under the old matrix would apply it twice. The saved matrix is put back
    // at the end.
    ops.SetModelMatrix(VS_Matrix::CreateIdentity());
    // Thicker lines are easier to hit while picking.
    if (picking)
        builder->SetLineWidth(4.0f);
    builder->BeginPolyline();
    for (const VS_Vector& d : device) {
        VS_Vector world;
        ops.DeviceToWorld(d, world);
        builder->AddVertice(world);
    }
    builder->EndObject();
    if (picking)
        builder->SetLineWidth(1.0f);
    ops.SetModelMatrix(saved);
}

double SP_CameraDrawingObj::CalculateFrustumDepth(double frame) const
{
    // The wider the angle, the nearer the base: 90 degrees gives a depth of 400, 150 degrees about
    // 107. The angle must lie between 0 and 180.
    return kFrustumHalfWidth / std::tan(Radians(m_camera->GetFOVValueAt(frame)) / 2.0);
}

void SP_CameraDrawingObj::GetBoundingCube(SP_Cube& box, double frame, int view) const
{
    if (view == 2 || view == 3) {
        box.Reset();
        return;
    }
    if (view != 1)
        return;
    const double x = m_camera->GetOffsetEW();
    const double y = m_camera->GetOffsetNS();
    const double z = m_camera->GetOffsetFB();
    const double h = kFrustumHalfWidth / Aspect();
    // From the camera's position to the frustum's base: at the origin with 90 degrees and an
    // aspect of 2, x runs from -400 to 400, y from -200 to 200 and z from -400 to 0.
    box.SetFromCorners(At(x + kFrustumHalfWidth, y + h, z),
                       At(x - kFrustumHalfWidth, y - h, z - CalculateFrustumDepth(frame)));
    VS_Matrix parents;
    SP_Utils::GetParentMatrix(nullptr, static_cast<int>(frame), m_camera->GetLevelId(),
                              SP_Utils::kTranslationRotation, parents, DopeSheetLevelId(kNoLevelId));
    // The corners use the camera's own offsets, so the parents' matrix is applied last, to the
    // finished box.
    box.TransformCube(parents);
}

double SP_CameraDrawingObj::HandleWorldPosFromFOV(double fov) const
{
    const double h = kFrameDistance * std::tan(Radians(fov) / 2.0);
    // The result is relative to the frame's middle: 80 degrees gives 0. At 45 degrees h is about
    // 1657 and the handle sits at (0.5h - h) * 0.9, about -746. As h itself grows with the angle,
    // the position is not linear in it.
    return (2.0 * h * (fov - 10.0) / 140.0 - h) * 0.9;
}

double SP_CameraDrawingObj::FOVFromHandleScreenPos(CGraphicOps* ops, double fov, UT_Point* point) const
{
    // Half the handle's travel, for the angle passed in; that angle must be the one the handle was
    // drawn with, or the ends will not match the screen.
    const double e = kFrameDistance * std::tan(Radians(fov) / 2.0) * 0.9;
    const double f = e / Aspect();
    const double x = m_camera->GetOffsetEW();
    const double y = m_camera->GetOffsetNS();
    const double z = m_camera->GetOffsetFB() - kFrameDistance;
    VS_Matrix model = ops->GetModelMatrix();
    if (VS_CanvasObjBuilder* builder = ops->GetVisualBuilder())
        builder->GetModelMatrix(model);
    VS_Vector left;
    VS_Vector right;
    ops->WorldToDevice(model.TransformVector(At(x - e, y - f / 2.0, z)), left);
    ops->WorldToDevice(model.TransformVector(At(x + e, y - f / 2.0, z)), right);
    // Both ends on one device x give no scale to measure with, so the angle passed in is returned,
    // clipped.
    if (right.x == left.x)
        return m_camera->ClipFOV(fov);
    // The position between the ends gives the angle: with ends at 100 and 500, a point at 200
    // gives t = 0.25 and 45 degrees. Beyond the ends t leaves 0 to 1, and ClipFOV has the last
    // word.
    const double t = (point->x - left.x) / double(right.x - left.x);
    return m_camera->ClipFOV(10.0 + 140.0 * t);
}

double SP_CameraDrawingObj::GetEffectiveFOV(double halfAngle, bool vertical, VS_Matrix& model) const
{
    // The half-angles become the half sides of a large box, which the matrix then transforms;
    // dividing by the same 100000 and taking the arcsine turns a side back into an angle.
    // Unchanged by the matrix, 30 degrees comes back as 30 horizontally and, with an aspect of 2,
    // as 15 vertically.
    const double s = 100000.0 * std::sin(halfAngle);
    const double t = 100000.0 * std::sin(halfAngle / Aspect());
    const double x = m_camera->GetOffsetEW();
    const double y = m_camera->GetOffsetNS();
    GR_Box2d box;
    box.AddClosed(GR_Point2d(x - s, y + t));
    box.AddClosed(GR_Point2d(x + s, y - t));
    const GR_Box2d moved = VU_Utils::TransformBox(box, model);
    const double half = (vertical ? moved.GetHeight() : moved.GetWidth()) / 2.0 / 100000.0;
    // A matrix that enlarges the box can push the ratio past 1, where the arcsine is undefined:
    // 1.5 is clamped to 1 and gives a right angle.
    return std::asin(std::clamp(half, -1.0, 1.0));
}
