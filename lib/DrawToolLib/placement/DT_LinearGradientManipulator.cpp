/*
 * Draws, hit-tests and drags the handles of a gradient bar. Draw and IsOverManipulator derive the
 * handles from the same mapped points, and MoveManipulator returns a new matrix computed from the
 * stored one.
 */
#include "DT_LinearGradientManipulator.h"

#include "CGraphicOps.h"
#include "UT_Point.h"

void DT_LinearGradientManipulator::Draw(CGraphicOps& ops)
{
    GR_Point2d const knob = KnobPosition(Map(0.5, 0), ops);
    if (!Picking(ops))
        DrawFrame(ops, {Map(0, 0.5), Map(0, -0.5), Map(0, 0), knob, Map(1, 0.5), Map(1, -0.5)});
    DrawControlPoint(ops, false, Map(0.5, 0), kMove);
    DrawControlPoint(ops, true, Map(1, 0), kXAxis);
    DrawControlPoint(ops, false, knob, kRotate);
}

DT_TransformManipulator::Id DT_LinearGradientManipulator::IsOverManipulator(UT_Point const& viewPoint,
                                                                            CGraphicOps const& ops) const
{
    // Listed in the reverse of the drawing order, so that where handles overlap the one drawn last
    // is hit first.
    return HitTest({{kRotate, KnobPosition(Map(0.5, 0), ops)}, {kXAxis, Map(1, 0)}, {kMove, Map(0.5, 0)}},
                   viewPoint, ops);
}

GR_Matrix2x3 DT_LinearGradientManipulator::MoveManipulator(Pickable const& handle, GR_Point2d const& from,
                                                           GR_Point2d const& to) const
{
    GR_Matrix2x3 result = GetMatrix();
    switch (handle.GetId()) {
    case kMove:
        result.Translate(to - from);
        break;
    case kRotate:
        result = RotatedAbout(Map(0.5, 0), from, to);
        break;
    case kXAxis: {
        GR_Point2d const origin = Map(0, 0);
        // Only the part of the drag along the bar counts: with the origin at (0, 0) and the x axis
        // (2, 0), a drag to (3, 5) gives x = (3, 0) and y = (0, 3).
        GR_Vector2d const x = ProjectedAxis(Map(1, 0) - origin, origin, to);
        // The bar's width stays square to it.
        result.m00 = x.x;
        result.m01 = x.y;
        result.m10 = -x.y;
        result.m11 = x.x;
        break;
    }
    default:
        break;
    }
    return Checked(result);
}
