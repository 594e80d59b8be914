/*
 * Shows the tile's unit square with seven handles and turns a drag of one of them into a new
 * placement. Move and rotate compare the drag's two ends; the other handles use only its end, so
 * they follow the pointer itself. Each result is computed from the stored matrix and passes
 * through Checked before it is returned.
 */
#include "DT_TextureManipulator.h"

#include "CGraphicOps.h"
#include "UT_Point.h"

#include <algorithm>

void DT_TextureManipulator::Draw(CGraphicOps& ops)
{
    GR_Point2d const knob = KnobPosition(Map(0, 0), ops);
    // Four lines: left, top, bottom and right side. The bottom one runs on from the origin through
    // (1, 0) to the knob.
    if (!Picking(ops))
        DrawFrame(ops, {Map(0, 1), Map(0, 0), Map(0, 1), Map(1, 1), Map(0, 0), knob, Map(1, 1), Map(1, 0)});
    DrawControlPoint(ops, true, Map(0, 1), kYAxis);
    DrawControlPoint(ops, false, Map(0, 0), kMove);
    DrawControlPoint(ops, true, Map(0.5, 1), kTopMiddle);
    DrawControlPoint(ops, true, Map(1, 1), kCorner);
    DrawControlPoint(ops, true, Map(1, 0.5), kRightMiddle);
    DrawControlPoint(ops, true, Map(1, 0), kXAxis);
    DrawControlPoint(ops, false, knob, kRotate);
}

DT_TransformManipulator::Id DT_TextureManipulator::IsOverManipulator(UT_Point const& viewPoint,
                                                                     CGraphicOps const& ops) const
{
    // The reverse of the drawing order: the handle drawn on top wins an overlap.
    return HitTest({{kRotate, KnobPosition(Map(0, 0), ops)},
                    {kXAxis, Map(1, 0)},
                    {kRightMiddle, Map(1, 0.5)},
                    {kCorner, Map(1, 1)},
                    {kTopMiddle, Map(0.5, 1)},
                    {kMove, Map(0, 0)},
                    {kYAxis, Map(0, 1)}},
                   viewPoint, ops);
}

GR_Matrix2x3 DT_TextureManipulator::MoveManipulator(Pickable const& handle, GR_Point2d const& from,
                                                    GR_Point2d const& to) const
{
    GR_Matrix2x3 const& m = GetMatrix();
    GR_Point2d const origin = Map(0, 0);
    GR_Matrix2x3 result = m;
    // The drag's end in the fill's own space; a singular placement has none.
    GR_Matrix2x3 inverse;
    bool const invertible = inverse.MatrixInverse(m);
    // The fallback point is never used: the cases that read p leave the placement unchanged when
    // there is no inverse.
    GR_Point2d const p = invertible ? inverse.Transform(to) : GR_Point2d();
    switch (handle.GetId()) {
    case kMove:
        result.Translate(to - from);
        break;
    case kRotate:
        result = RotatedAbout(origin, from, to);
        break;
    case kXAxis: {
        // The projection keeps the axis's direction, so this handle stretches without turning or
        // skewing.
        GR_Vector2d const x = ProjectedAxis(Map(1, 0) - origin, origin, to);
        result.m00 = x.x;
        result.m01 = x.y;
        break;
    }
    case kYAxis: {
        GR_Vector2d const y = ProjectedAxis(Map(0, 1) - origin, origin, to);
        result.m10 = y.x;
        result.m11 = y.y;
        break;
    }
    case kCorner: {
        if (!invertible)
            break;
        GR_Vector2d scale(p.x, p.y);
        if (ShiftHeld())
            scale.x = scale.y = std::max(p.x, p.y);
        // The scale applies in the fill's space before M, so the origin stays put and the corner
        // (1, 1) lands on the pointer. With p = (2, 1.5) the scale is (2, 1.5), or (2, 2) with
        // Shift.
        result = GR_Matrix2x3::CreateScale(scale) * m;
        break;
    }
    case kTopMiddle: {
        if (!invertible)
            break;
        // The handle sits at half the x axis plus the y axis, so the half is taken off: p = (0.8,
        // 1.2) gives the y axis (0.3, 1.2) in the old fill space, and the middle maps to (0.8,
        // 1.2) again.
        GR_Vector2d const y = Map(p.x - 0.5, p.y) - origin;
        result.m10 = y.x;
        result.m11 = y.y;
        break;
    }
    case kRightMiddle: {
        if (!invertible)
            break;
        // The same with the axes exchanged: half the y axis is taken off, and the y axis itself is
        // kept.
        GR_Vector2d const x = Map(p.x, p.y - 0.5) - origin;
        result.m00 = x.x;
        result.m01 = x.y;
        break;
    }
    default:
        break;
    }
    return Checked(result);
}
