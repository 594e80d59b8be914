/*
 * Turns a press, drag and release on a selection's frame into an affine matrix. GeometricPicking
 * sorts the press into a zone in device pixels, and the zone fixes the mode. OnMouseMove then
 * computes the anchor and the whole matrix anew from m_pressPoint, so nothing accumulates between
 * events. The pivot is kept as an offset from the box's centre, which OnButtonUp corrects once a
 * scale or rotation has changed the box.
 */
#include "DT_SelectableObjectManipulator.h"

#include "CGraphicOps.h"
#include "DT_HandleStyle.h"
#include "PL_Keyboard.h"
#include "UT_LoadString.h"
#include "UT_Point.h"
#include "UT_Rect.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_RGBA.h"
#include "VS_Vector.h"
#include "VU_Utils.h"

#include <cmath>
#include <numbers>

namespace {

using namespace DT_HandleStyle;

// Handles reach this many pixels to each side of their point.
constexpr int kHandle = 4;
// The rotation area of a corner reaches this far outwards.
constexpr int kRotationReach = 28;

// Both ends are excluded: with a reach of 4, a pixel 3 away is a hit and one 4 away is not.
bool Between(double low, double value, double high)
{
    return low < value && value < high;
}

GR_Point2d Model(CGraphicOps const& ops, double x, double y)
{
    GR_Point2d model;
    ops.DeviceToModel(GR_Point2d(x, y), model);
    return model;
}

GR_Vector2d Unit(GR_Vector2d v)
{
    v.Normalize();
    return v;
}

// The factor taking the press coordinate to the pointer's about the anchor's;
// a pointer on the anchor counts as one unit away, never collapsing the selection.
double Factor(double pointer, double anchor, double press)
{
    // With anchor 100 and press 200, a pointer at 250 gives 1.5, one at 50 gives -0.5, which
    // mirrors, and one at 100 gives 0.01. The caller has to make sure that press and anchor
    // differ.
    const double numerator = pointer - anchor;
    return (numerator == 0.0 ? 1.0 : numerator) / (press - anchor);
}

} // namespace

DT_SelectableObjectManipulator::ContourCanvasObj::ContourCanvasObj(GR_Box2d const& box,
                                                                   GR_Vector2d const& pivotOffset,
                                                                   bool pivotOnly)
    : m_box(box), m_pivotOffset(pivotOffset), m_pivotOnly(pivotOnly)
{
}

// The casts drop the fraction, so 10.9 becomes 10. Draw and, through GetSelectionRect,
// AnalyzePoint both take this rectangle, so a change here moves the handles and their hit areas
// together.
void DT_SelectableObjectManipulator::ContourCanvasObj::ComputeBox(UT_Rect& rect, CGraphicOps const& ops) const
{
    GR_Box2d device;
    ops.ModelToDevice(GetApropriateBoundingBox(ops, m_box), device);
    rect = UT_Rect(static_cast<int>(device.GetMin().x), static_cast<int>(device.GetMin().y),
                   static_cast<int>(device.GetMax().x), static_cast<int>(device.GetMax().y));
}

void DT_SelectableObjectManipulator::ContourCanvasObj::Draw(CGraphicOps& ops)
{
    UT_Rect rect;
    ComputeBox(rect, ops);
    const GR_Point2d p1 = Model(ops, rect.left, rect.top);
    const GR_Point2d p2 = Model(ops, rect.left, rect.bottom);
    const GR_Point2d p3 = Model(ops, rect.right, rect.bottom);
    const GR_Point2d p4 = Model(ops, rect.right, rect.top);
    if (!m_pivotOnly) {
        if (VS_CanvasObjBuilder* builder = ops.GetVisualBuilder()) {
            builder->SetLineWidth(1.0f);
            builder->BeginPolyline();
            builder->AddColor(kOutline);
            for (GR_Point2d const& p : {p1, p2, p3, p4, p1})
                builder->AddVertice(Vertex(p));
            builder->EndObject();
        }
        // The rotation knob, 20 pixels right of the right side's middle.
        const GR_Point2d right = Middle(p3, p4);
        GR_Vector2d reach;
        ops.DeviceToModel(GR_Vector2d(20.0, 0.0), reach);
        const GR_Point2d knob = right + reach;
        if (VS_CanvasObjBuilder* builder = ops.GetVisualBuilder()) {
            builder->BeginPolyline();
            builder->AddColor(kOutline);
            builder->AddVertice(Vertex(right));
            builder->AddVertice(Vertex(knob));
            builder->EndObject();
        }
        VU_Utils::DrawFixedSizeFilledCircle(ops, Vertex(knob), kOutline, kFill, 8.0);
        for (GR_Point2d const& p : {p1, p2, p3, p4, Middle(p1, p2), Middle(p2, p3), right, Middle(p4, p1)})
            VU_Utils::DrawFixedSizeFilledSquare(ops, Vertex(p), 0.0, kOutline, kFill, 6.0);
    }
    VU_Utils::DrawFixedSizeFilledCircle(ops, Vertex(Middle(p1, p3) + m_pivotOffset), kOutline, kFill, 8.0);
}

DT_SelectableObjectManipulator::DT_SelectableObjectManipulator() = default;

GR_Point2d DT_SelectableObjectManipulator::TransformPoint(GR_Point2d const& point) const
{
    return m_matrix.Transform(point);
}

void DT_SelectableObjectManipulator::Draw(CGraphicOps& ops, GR_Box2d const& box) const
{
    if (m_mode != kIdle || ops.m_pickingMode != CGraphicOps::kNoPicking)
        return;
    ContourCanvasObj frame(box, m_pivotOffset, false);
    frame.Draw(ops);
}

// Unlike Draw, this tests neither the mode nor the picking pass, so the pivot can be shown during
// a drag.
void DT_SelectableObjectManipulator::DrawPivotPoint(CGraphicOps& ops, GR_Box2d const& box) const
{
    ContourCanvasObj pivot(box, m_pivotOffset, true);
    pivot.Draw(ops);
}

bool DT_SelectableObjectManipulator::GeometricPicking(UT_Point const& devicePoint, CGraphicOps& ops,
                                                      GR_Box2d const& box)
{
    // Kept for the whole gesture: DragPivotPoint measures from this centre, and OnButtonUp
    // compares it with the new one.
    m_boxCentre = box.GetCenter();
    ops.DeviceToModel(devicePoint, m_pressPoint);
    m_zone = box.IsEmpty() ? kNothing : AnalyzePoint(devicePoint, ops, box, m_boxCentre + m_pivotOffset);
    switch (m_zone) {
    case kNothing:
        // The mode is left alone here, so OnButtonDown can still turn the press into a move if it
        // is idle.
        return false;
    case kLeft:
    case kRight:
        m_mode = kScaleHorizontal;
        break;
    case kTop:
    case kBottom:
        m_mode = kScaleVertical;
        break;
    case kRotation:
        m_mode = kRotate;
        break;
    case kPivot:
        m_mode = kMovePivot;
        break;
    default:
        m_mode = kScaleBoth;
        break;
    }
    // Has to follow the switch, since the anchor depends on the mode as well as on the zone.
    CalculatePivot(ops, box);
    return true;
}

void DT_SelectableObjectManipulator::OnButtonDown(UT_Point const& devicePoint, CCanvas&,
                                                  CGraphicOps const& ops, bool cancel)
{
    if (m_mode == kIdle) {
        m_mode = kMove;
        ops.DeviceToModel(devicePoint, m_pressPoint);
    }
    // The matrix outlives OnButtonUp, so it is cleared here; a click without motion then leaves
    // the identity.
    m_matrix.Identity();
    if (cancel)
        m_mode = kIdle;
}

void DT_SelectableObjectManipulator::OnMouseMove(UT_Point const& devicePoint, CCanvas&,
                                                 CGraphicOps const& ops, GR_Box2d const& box,
                                                 CGraphicOps& preview)
{
    if (m_mode == kIdle)
        return;
    CalculatePivot(ops, box);
    GR_Point2d pointer;
    ops.DeviceToModel(devicePoint, pointer);
    // The preview starts from the plain view on each event, because m_matrix holds the whole
    // motion since the press; applying it on top of the last preview would count earlier motion
    // again.
    preview = ops;
    switch (m_mode) {
    case kMove:
    case kMoveCopy:
        ComputeTranslation(pointer);
        break;
    case kScaleHorizontal:
    case kScaleVertical:
    case kScaleBoth:
        ComputeScaling(devicePoint, ops);
        break;
    case kRotate:
        ComputeRotation(pointer);
        break;
    case kMovePivot:
        DragPivotPoint(pointer);
        return;
    default:
        return;
    }
    preview.TransformModel(m_matrix);
}

void DT_SelectableObjectManipulator::OnButtonUp(GR_Box2d const& newBox)
{
    // Relies on the order of the Mode values. With the old centre at 50 and an offset of 10 the
    // pivot is at 60; a new centre of 70 makes the offset -10, which is still 60. After a move the
    // offset is kept, so the pivot travels with the selection.
    if (m_mode >= kScaleHorizontal && m_mode <= kRotate) {
        const GR_Point2d centre = newBox.GetCenter();
        m_pivotOffset.x += m_boxCentre.x - centre.x;
        m_pivotOffset.y += m_boxCentre.y - centre.y;
    }
    m_mode = kIdle;
}

void DT_SelectableObjectManipulator::ResetManipulator()
{
    m_matrix.Identity();
    m_pivotOffset = GR_Vector2d(0.0, 0.0);
}

// Has to be called before OnButtonUp, which makes the mode idle and the label empty.
UT_String DT_SelectableObjectManipulator::GetUndoString() const
{
    char const* id = nullptr;
    switch (m_mode) {
    case kMove:
        id = "IDS_DT_MOVE_OBJECT";
        break;
    case kMoveCopy:
        id = "IDS_DT_COPY_OBJECT";
        break;
    case kScaleHorizontal:
    case kScaleVertical:
    case kScaleBoth:
        id = "IDS_DT_SCALE_OBJECT";
        break;
    case kRotate:
        id = "IDS_DT_ROTATE_OBJECT";
        break;
    default:
        return UT_String();
    }
    return UT_LoadString(UT_String(id), "DT_Strings");
}

// The pivot is tested first, so it can be grabbed even where it covers a handle. The corners'
// rotation areas come next, then the handles column by column, and the rotation knob last.
DT_SelectableObjectManipulator::Zone DT_SelectableObjectManipulator::AnalyzePoint(UT_Point const& devicePoint,
                                                                                  CGraphicOps& ops,
                                                                                  GR_Box2d const& box,
                                                                                  GR_Point2d const& pivot)
{
    UT_Rect rect;
    GetSelectionRect(box, ops, rect);
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right;
    const int b = rect.bottom;
    const int cx = (l + r) / 2;
    const int cy = (t + b) / 2;
    const double x = devicePoint.x;
    const double y = devicePoint.y - 1;
    constexpr int h = kHandle;
    constexpr int far = kRotationReach;

    UT_Point p;
    ops.ModelToDevice(pivot, p);
    if (Between(p.x - h, x, p.x + h) && Between(p.y - h, y, p.y + h))
        return kPivot;

    // At each corner the square reaching 28 pixels out and 4 in, less the handle.
    const bool nearTopOrBottom = Between(t - far, y, t + h) || Between(b - h, y, b + far);
    const bool nearLeftOrRight = Between(l - far, x, l + h) || Between(r - h, x, r + far);
    // Each alternative asks for a point more than 4 pixels outside the rectangle, where no handle
    // reaches, so testing these areas first hides none. With l and t at 100, x = 80 and y = 100
    // rotates, while x = 100 and y = 100 falls through to the corner handle.
    if ((Between(l - far, x, l - h) && nearTopOrBottom) || (Between(t - far, y, t - h) && nearLeftOrRight) ||
        (Between(r + h, x, r + far) && nearTopOrBottom) || (Between(b + h, y, b + far) && nearLeftOrRight))
        return kRotation;

    // The first column hit decides for good: where a narrow box makes the columns overlap, the
    // left one wins over the middle one, and that over the right one.
    if (Between(l - h, x, l + h)) {
        if (Between(t - h, y, t + h))
            return kTopLeft;
        if (Between(cy - h, y, cy + h))
            return kLeft;
        if (Between(b - h, y, b + h))
            return kBottomLeft;
        return kNothing;
    }
    if (Between(cx - h, x, cx + h)) {
        if (Between(t - h, y, t + h))
            return kTop;
        if (Between(b - h, y, b + h))
            return kBottom;
        return kNothing;
    }
    if (Between(r - h, x, r + h)) {
        if (Between(t - h, y, t + h))
            return kTopRight;
        if (Between(cy - h, y, cy + h))
            return kRight;
        if (Between(b - h, y, b + h))
            return kBottomRight;
        return kNothing;
    }
    // The knob is drawn 20 pixels right of the side, so this spans 4 pixels to either side of it;
    // the two distances have to change together.
    if (Between(r + 16, x, r + 24) && Between(cy - h, y, cy + h))
        return kRotation;
    return kNothing;
}

void DT_SelectableObjectManipulator::GetSelectionRect(GR_Box2d const& box, CGraphicOps& ops, UT_Rect& rect)
{
    ContourCanvasObj(box, GR_Vector2d(0.0, 0.0), false).ComputeBox(rect, ops);
}

void DT_SelectableObjectManipulator::CalculatePivot(CGraphicOps const& ops, GR_Box2d const& box)
{
    GR_Box2d device;
    ops.ModelToDevice(GetApropriateBoundingBox(ops, box), device);
    // Converting each corner separately keeps them the frame's corners as seen on screen, even in
    // a turned view.
    const GR_Point2d tl = Model(ops, device.GetMin().x, device.GetMin().y);
    const GR_Point2d tr = Model(ops, device.GetMax().x, device.GetMin().y);
    const GR_Point2d bl = Model(ops, device.GetMin().x, device.GetMax().y);
    const GR_Point2d br = Model(ops, device.GetMax().x, device.GetMax().y);
    const GR_Point2d centre = box.GetCenter();
    const GR_Point2d pivot = centre + m_pivotOffset;
    // The live state, so that the key can change the anchor during a drag.
    const bool command = PL_Keyboard::Flags(true).IsCommandPressed();
    switch (m_mode) {
    // The corner opposite the dragged handle stays fixed, so pulling the top left one scales about
    // the bottom right, unless Command puts the pivot in its place. Without a matching zone the
    // former anchor remains.
    case kScaleBoth:
        if (command)
            m_anchor = pivot;
        else if (m_zone == kTopLeft)
            m_anchor = br;
        else if (m_zone == kBottomLeft)
            m_anchor = tr;
        else if (m_zone == kTopRight)
            m_anchor = bl;
        else if (m_zone == kBottomRight)
            m_anchor = tl;
        break;
    case kScaleHorizontal:
        if (command)
            m_anchor = pivot;
        else if (m_zone == kLeft)
            m_anchor = Middle(tr, br);
        else if (m_zone == kRight)
            m_anchor = Middle(tl, bl);
        break;
    case kScaleVertical:
        if (command)
            m_anchor = pivot;
        else if (m_zone == kTop)
            m_anchor = Middle(bl, br);
        else if (m_zone == kBottom)
            m_anchor = Middle(tl, tr);
        break;
    case kRotate:
        // Reversed on purpose: Command turns about the centre, ignoring the pivot.
        m_anchor = command ? centre : pivot;
        break;
    default:
        break;
    }
}

void DT_SelectableObjectManipulator::ComputeTranslation(GR_Point2d const& pointer)
{
    m_matrix = GR_Matrix2x3::CreateTranslate(pointer - m_pressPoint);
}

// The factors are taken in device space, so they follow the screen's axes however the view is
// turned; the finished matrix is then converted to model space.
void DT_SelectableObjectManipulator::ComputeScaling(UT_Point const& devicePoint, CGraphicOps const& ops)
{
    const GR_Point2d p(devicePoint.x, devicePoint.y);
    GR_Point2d k;
    GR_Point2d s;
    ops.ModelToDevice(m_anchor, k);
    ops.ModelToDevice(m_pressPoint, s);
    double sx = 1.0;
    double sy = 1.0;
    // A press level with the anchor would divide by zero, so that axis keeps the factor 1.
    if ((m_mode == kScaleHorizontal || m_mode == kScaleBoth) && s.x != k.x)
        sx = Factor(p.x, k.x, s.x);
    if ((m_mode == kScaleVertical || m_mode == kScaleBoth) && s.y != k.y)
        sy = Factor(p.y, k.y, s.y);
    if (PL_Keyboard::Flags(true).IsShiftPressed()) {
        auto withSign = [](double magnitude, double sign) { return sign >= 0.0 ? magnitude : -magnitude; };
        if (m_mode == kScaleBoth) {
            // The larger magnitude wins and each axis keeps its own sign: 2 and -1.5 become 2 and
            // -2.
            if (std::abs(sx) > std::abs(sy))
                sy = withSign(std::abs(sx), sy);
            else
                sx = withSign(std::abs(sy), sx);
        } else if (m_mode == kScaleHorizontal) {
            // The absolute value lets a pull past the anchor mirror the dragged axis alone: sx =
            // -1.5 gives sy = 1.5.
            sy = std::abs(sx);
        } else if (m_mode == kScaleVertical) {
            sx = std::abs(sy);
        }
    }
    GR_Matrix2x3 device;
    // The steps apply from left to right: with the anchor at 100 and a factor of 1.5, 200 becomes
    // 100, then 150, then 250.
    device.Translate(GR_Vector2d(-k.x, -k.y)).Scale(GR_Vector2d(sx, sy)).Translate(GR_Vector2d(k.x, k.y));
    ops.DeviceToModel(device, m_matrix);
}

void DT_SelectableObjectManipulator::ComputeRotation(GR_Point2d const& pointer)
{
    const GR_Vector2d u = Unit(m_pressPoint - m_anchor);
    const GR_Vector2d v = Unit(pointer - m_anchor);
    // The signed angle from v to u: the angle the pointer swept, reversed.
    double alpha = std::atan2(v.x * u.y - v.y * u.x, v.x * u.x + v.y * u.y);
    // Rounds to the nearest multiple of 15 degrees: for 40, 40 / 15 + 0.5 is about 3.17, floored
    // to 3, which gives 45.
    if (m_snapRotation)
        alpha = std::floor(alpha * 180.0 / std::numbers::pi / 15.0 + 0.5) * 15.0 * std::numbers::pi / 180.0;
    // Cleared first, because the calls below add to a matrix that still holds the previous event's
    // rotation. A pointer going from direction (1, 0) to (0, 1) gives an alpha of -90 degrees, so
    // negating it restores the sweep of 90.
    m_matrix.Identity();
    m_matrix.Translate(GR_Vector2d(-m_anchor.x, -m_anchor.y))
        .Rotate(-alpha)
        .Translate(GR_Vector2d(m_anchor.x, m_anchor.y));
}

void DT_SelectableObjectManipulator::DragPivotPoint(GR_Point2d const& pointer)
{
    // The offset counts from the centre taken at the press, and OnButtonUp leaves it as it is in
    // this mode.
    m_pivotOffset = pointer - m_boxCentre;
}
