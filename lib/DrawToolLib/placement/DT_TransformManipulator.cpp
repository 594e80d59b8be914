/*
 * Supplies what the kinds of manipulator share: drawing a handle or frame, placing the knob,
 * hit-testing, and the matrix arithmetic of a drag. Handle positions are kept in drawing
 * coordinates and converted to the screen where a distance in pixels matters. The drag helpers
 * compute from m_matrix without changing it, so repeated calls during one drag do not accumulate.
 */
#include "DT_TransformManipulator.h"

#include "CGraphicOps.h"
#include "DT_HandleStyle.h"
#include "GR_AnchorData.h"
#include "GR_PickingColorTransform.h"
#include "PL_Keyboard.h"
#include "UT_Point.h"
#include "VS_CanvasObjBuilder.h"
#include "VU_Utils.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr double kHandlePixels = 6.0;
constexpr double kPickedHandlePixels = 7.0;
constexpr double kRotationStep = std::numbers::pi / 12.0;

// In radians from -pi to pi, and 0 for a zero vector.
double AngleOf(GR_Vector2d const& v)
{
    return std::atan2(v.y, v.x);
}

} // namespace

DT_TransformManipulator::~DT_TransformManipulator() = default;

bool DT_TransformManipulator::Picking(CGraphicOps const& ops)
{
    return ops.m_pickingMode == CGraphicOps::kDrawingPicking;
}

bool DT_TransformManipulator::ShiftHeld()
{
    return PL_Keyboard::Flags(true).IsShiftPressed();
}

void DT_TransformManipulator::DrawControlPoint(CGraphicOps& ops, bool square, GR_Point2d const& at, Id id)
{
    VS_Vector const vertex = DT_HandleStyle::Vertex(at);
    if (!Picking(ops)) {
        if (square)
            VU_Utils::DrawFixedSizeFilledSquare(ops, vertex, 0.0, DT_HandleStyle::kOutline,
                                                DT_HandleStyle::kFill, kHandlePixels);
        else
            VU_Utils::DrawFixedSizeFilledCircle(ops, vertex, DT_HandleStyle::kOutline, DT_HandleStyle::kFill,
                                                kHandlePixels);
        return;
    }
    // While picking, the handle is bracketed by Begin and End so that what is drawn between them
    // belongs to its id. Without a transform it is drawn but not registered.
    GR_PickingColorTransform* transform = ops.GetPickingTransform();
    GR_PickingColorTransform::Context context;
    if (transform)
        context = transform->BeginPickableObj(new GR_AnchorData<Pickable>(Pickable(id)));
    // Asked for only after BeginPickableObj, so that the colour can stand for this handle. It
    // serves as both outline and fill, leaving no pixel of the handle in another colour.
    VS_RGBA const code = ops.ApplyColor(CM_ColorId_t(0));
    if (square)
        VU_Utils::DrawFixedSizeFilledSquare(ops, vertex, 0.0, code, code, kPickedHandlePixels);
    else
        VU_Utils::DrawFixedSizeFilledCircle(ops, vertex, code, code, kPickedHandlePixels);
    if (transform)
        transform->EndPickableObj(context);
}

double DT_TransformManipulator::GetAngleInDegreeForManipulator(Id id, CGraphicOps const& ops) const
{
    GR_Point2d corner;
    switch (id) {
    case kXAxis:
        corner = GR_Point2d(1, 0);
        break;
    case kYAxis:
        corner = GR_Point2d(0, 1);
        break;
    case kCorner:
        corner = GR_Point2d(1, 1);
        break;
    default:
        return 0.0;
    }
    GR_Vector2d view;
    // Subtracting the mapped origin removes the placement's translation and leaves a pure
    // direction. A view vector (10, -10), up and to the right, gives 45 degrees.
    ops.ModelToDevice(Map(corner.x, corner.y) - Map(0, 0), view);
    // The view's y axis grows downwards.
    return -AngleOf(view) * 180.0 / std::numbers::pi;
}

GR_Point2d DT_TransformManipulator::KnobPosition(GR_Point2d const& start, CGraphicOps const& ops) const
{
    GR_Point2d a;
    GR_Point2d b;
    ops.ModelToDevice(start, a);
    ops.ModelToDevice(Map(1, 0), b);
    GR_Vector2d const along = b - a;
    double const length = along.GetLength();
    // With no direction to follow, dividing by the length would give an unusable point, so the
    // knob falls back to the x-axis handle.
    if (length == 0.0 || !std::isfinite(length))
        return Map(1, 0);
    // Worked out in pixels so that the distance is the same at every zoom: from (100, 50) through
    // a handle at (130, 90) the length is 50 and the knob lies at (139, 102).
    GR_Point2d const knob(b.x + kKnobPixels * along.x / length, b.y + kKnobPixels * along.y / length);
    GR_Point2d model;
    ops.DeviceToModel(knob, model);
    return model;
}

DT_TransformManipulator::Id DT_TransformManipulator::HitTest(std::initializer_list<Handle> handles,
                                                             UT_Point const& viewPoint,
                                                             CGraphicOps const& ops)
{
    // Order decides overlaps, so callers put the topmost handle first.
    for (Handle const& handle : handles) {
        UT_Point at;
        ops.ModelToDevice(handle.at, at);
        if (std::abs(at.x - viewPoint.x) <= kHitPixels && std::abs(at.y - viewPoint.y) <= kHitPixels)
            return handle.id;
    }
    return kNoHandle;
}

GR_Matrix2x3 DT_TransformManipulator::RotatedAbout(GR_Point2d const& centre, GR_Point2d const& from,
                                                   GR_Point2d const& to) const
{
    // The difference may be a full turn off when the drag crosses the negative x axis. That gives
    // the same rotation, and a full turn is exactly 24 Shift steps.
    double angle = AngleOf(to - centre) - AngleOf(from - centre);
    if (ShiftHeld())
        angle = std::floor(angle / kRotationStep + 0.5) * kRotationStep;
    GR_Matrix2x3 result = m_matrix;
    // Moves the centre to the origin, turns, and moves it back, so the centre keeps its place.
    result.Translate(GR_Vector2d(-centre.x, -centre.y));
    result.Rotate(angle);
    result.Translate(GR_Vector2d(centre.x, centre.y));
    return result;
}

GR_Vector2d DT_TransformManipulator::ProjectedAxis(GR_Vector2d const& axis, GR_Point2d const& origin,
                                                   GR_Point2d const& to)
{
    double const square = axis.x * axis.x + axis.y * axis.y;
    GR_Vector2d const offset = to - origin;
    // An axis (2, 0) and offset (3, 5) give 6 / 4 = 1.5, hence (3, 0). A pointer behind the origin
    // gives a negative ratio and flips the axis.
    double const ratio = square == 0.0 ? 0.0 : (offset.x * axis.x + offset.y * axis.y) / square;
    return GR_Vector2d(axis.x * ratio, axis.y * ratio);
}

GR_Matrix2x3 DT_TransformManipulator::Checked(GR_Matrix2x3 const& result) const
{
    // Compares with exactly zero; a mirrored placement, whose determinant is negative, is kept.
    return result.Determinant() == 0.0 ? m_matrix : result;
}

void DT_TransformManipulator::DrawFrame(CGraphicOps& ops, std::initializer_list<GR_Point2d> ends)
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    if (!builder)
        return;
    builder->SetLineWidth(1.0f);
    builder->BeginLineList();
    builder->AddColor(DT_HandleStyle::kOutline);
    // The ends are taken two by two, so callers pass an even number: eight points make four lines.
    for (GR_Point2d const& end : ends)
        builder->AddVertice(DT_HandleStyle::Vertex(end));
    builder->EndObject();
}
