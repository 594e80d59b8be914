/*
 * Turns the view by the angle between two rays from the window's centre, one through the press
 * point and one through the pointer. The press fixes the centre and the first ray, moves preview
 * the turn on a copied drawing context, and the release adds it to the view's rotation.
 * ComputeRotation() works in radians, the view in degrees. DrawTool() draws an indicator that
 * follows the view's rotation, so during a preview it shows the previewed angle.
 */
#include "DT_CanvasRotateTool.h"

#include "CGraphicOps.h"
#include "VL_View.h"
#include "VS_CanvasObjBuilder.h"
#include "VU_Circle.h"
#include "VU_Rectangle.h"

#include <cmath>

namespace {

constexpr float kRotatePi = 3.1415927f;

double Degrees(float radians)
{
    return 180.0f * radians / kRotatePi;
}

} // namespace

void DT_CanvasRotateTool::OnLButtonDown(PL_Keyboard::Flags, UT_Point const& point, float)
{
    m_dragging = true;
    m_pressPoint = point;
    if (CGraphicOps* ops = GetCurrentGrOps()) {
        UT_Rect const& window = ops->GetWindowCoord();
        m_centre = UT_Point((window.left + window.right) / 2, (window.top + window.bottom) / 2);
    }
}

bool DT_CanvasRotateTool::ComputeRotation(UT_Point const& point, float* angle) const
{
    const int vx = m_pressPoint.x - m_centre.x;
    const int vy = m_pressPoint.y - m_centre.y;
    const int wx = point.x - m_centre.x;
    const int wy = point.y - m_centre.y;
    // A ray of zero length has no direction, so a point on the centre gives no angle and the
    // callers leave the view alone.
    if ((vx == 0 && vy == 0) || (wx == 0 && wy == 0))
        return false;
    // With y down, a counter-clockwise sweep is positive: centre (100,100), press (200,100) and
    // pointer (100,0) give 0 - (-pi/2), a turn of +90 degrees. Where atan2 jumps between pi and
    // -pi the result is off by one full turn, which is the same orientation.
    const auto from = static_cast<float>(std::atan2(static_cast<double>(vy), static_cast<double>(vx)));
    const auto to = static_cast<float>(std::atan2(static_cast<double>(wy), static_cast<double>(wx)));
    *angle = from - to;
    return true;
}

void DT_CanvasRotateTool::OnMouseMove(PL_Keyboard::Flags, UT_Point const* points, float const*,
                                      unsigned count)
{
    VL_View* view = GetView();
    float angle = 0.0f;
    if (!m_dragging || count == 0 || !view || !ComputeRotation(points[count - 1], &angle))
        return;
    std::optional<CGraphicOps> copy = CopyGrOps(*view);
    if (!copy)
        return;
    // The rotation read here is the one from before the drag, since Preview() restores it after
    // each draw; the angle is therefore added once and does not pile up.
    Preview(*view, *copy,
            [&](VL_View& changed) { changed.SetRotation(changed.GetRotation() + Degrees(angle)); });
}

void DT_CanvasRotateTool::OnLButtonUp(PL_Keyboard::Flags, UT_Point const& point)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    VL_View* view = GetView();
    float angle = 0.0f;
    if (!view || !ComputeRotation(point, &angle))
        return;
    view->SetRotation(view->GetRotation() + Degrees(angle));
    // The last preview may not have been drawn at the release point.
    InvalidateCanvas();
}

void DT_CanvasRotateTool::DrawTool(CGraphicOps& ops)
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    VL_View* view = GetView();
    if (!builder || !view)
        return;
    // An empty window is refused because the scaling below divides by its width or height.
    UT_Rect const& window = ops.GetWindowCoord();
    const auto width = static_cast<float>(window.right - window.left);
    const auto height = static_cast<float>(window.bottom - window.top);
    if (width <= 0.0f || height <= 0.0f)
        return;
    // Coordinates run from -1 to 1 on both axes, and the longer side is scaled down. In an 800 by
    // 400 window x is scaled by 0.5, so one unit is 200 pixels either way.
    VS_Matrix projection;
    projection.OrthoMatrix(-1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f);
    // The library's turn is clockwise, so this follows the view's own
    // counter-clockwise turn of the drawing.
    projection.RotateZ(-static_cast<float>(std::fmod(view->GetRotation(), 360.0)) * kRotatePi / 180.0f);
    // Square proportions whatever the window's shape.
    if (width > height)
        projection.Scale(height / width, 1.0f, 1.0f);
    else
        projection.Scale(1.0f, width / height, 1.0f);

    // Paired with PopMatrix() at the end, so the matrices set here do not reach later drawing; a
    // return added in between would break the pair.
    builder->PushMatrix();
    builder->SetProjectionMatrix(projection);
    builder->SetModelMatrix(VS_Matrix::CreateIdentity());
    builder->AddColor(VS_RGBA(183, 49, 49, 255));
    constexpr float kThickness = 0.02f;
    const VS_Vector axis(0.0f, 0.0f, 1.0f);
    VU_Circle circle;
    // Sizes are in units of half the shorter window side, so the indicator grows and shrinks with
    // the window.
    circle.BuildThick(builder, VS_Vector(0.0f, 0.0f, 0.0f), axis, 0.8, 5, kThickness);
    circle.BuildThick(builder, VS_Vector(0.0f, -0.64f, 0.0f), axis, 0.08, 3, kThickness);
    VU_Rectangle rectangle;
    rectangle.BuildThickZ(builder, VS_Vector(0.0f, 0.0f, 0.0f), 1.056f, 0.8f, kThickness);
    rectangle.BuildThickZ(builder, VS_Vector(0.0f, 0.52f, 0.0f), 1.76f, 0.16f, kThickness);
    rectangle.BuildFilledBoxZ(builder, VS_Vector(0.5f, 0.52f, 0.0f), 0.08f, 0.016f);
    rectangle.BuildFilledBoxZ(builder, VS_Vector(-0.5f, 0.52f, 0.0f), 0.08f, 0.016f);
    rectangle.BuildFilledBoxZ(builder, VS_Vector(0.0f, 0.52f, 0.0f), 0.032f, 0.016f);
    builder->PopMatrix();
}
