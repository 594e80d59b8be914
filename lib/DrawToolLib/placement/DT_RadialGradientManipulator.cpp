/*
 * Adds the outline of the unit circle, an ellipse once the placement skews or stretches it,
 * beneath the handles and frame inherited from the texture manipulator, whose hit test and drags
 * apply unchanged.
 */
#include "DT_RadialGradientManipulator.h"

#include "CGraphicOps.h"
#include "DT_HandleStyle.h"
#include "GR_BezierPath2d.h"
#include "GR_LayerRenderer.h"

namespace {

// The distance of a cubic quarter circle's inner points from its ends.
constexpr double kArc = 0.5522847498308;

} // namespace

void DT_RadialGradientManipulator::Draw(CGraphicOps& ops)
{
    if (!Picking(ops)) {
        // Four quarters through (0, 1), (1, 0), (0, -1), (-1, 0).
        GR_BezierPath2d circle;
        // Each quarter is an on-curve point (true) followed by two control points (false); the
        // last point repeats the first to close the outline. Mapping the control points maps the
        // whole curve, as the placement is affine.
        circle.Append(Map(0, 1), true);
        circle.Append(Map(kArc, 1), false);
        circle.Append(Map(1, kArc), false);
        circle.Append(Map(1, 0), true);
        circle.Append(Map(1, -kArc), false);
        circle.Append(Map(kArc, -1), false);
        circle.Append(Map(0, -1), true);
        circle.Append(Map(-kArc, -1), false);
        circle.Append(Map(-1, -kArc), false);
        circle.Append(Map(-1, 0), true);
        circle.Append(Map(-1, kArc), false);
        circle.Append(Map(-kArc, 1), false);
        circle.Append(Map(0, 1), true);
        GR_LayerRenderer renderer;
        renderer.DrawBezierPath(ops, circle, DT_HandleStyle::kOutline, false, 0.0f, 1.0f);
    }
    // Drawn after the circle so the handles lie on top.
    DT_TextureManipulator::Draw(ops);
}
