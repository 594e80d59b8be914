/*
 * Keeps a view's pan, zoom and rotation and turns them into the matrices a drawing context uses.
 * Single zoom steps only move a counter and mark the cached factor stale; CalcZoomFactor clamps
 * the step and rebuilds the factor when it is next needed. SetupGraphicOps loads the projection
 * and view matrices. The pan set by the rectangle and fixed-point zooms reaches the context only
 * at the next SetupGraphicOps.
 */
#include "VL_View.h"

#include "CGraphicOps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

void VL_View::ZoomOut()
{
    --m_current.zoomStep;
    m_zoomStale = true;
}

void VL_View::ZoomIn()
{
    ++m_current.zoomStep;
    m_zoomStale = true;
}

GR_Point2d VL_View::GetViewOffset() const
{
    return GR_Point2d(m_current.viewOffsetX, m_current.viewOffsetY);
}

void VL_View::SetViewOffset(double x, double y)
{
    m_current.viewOffsetX = x;
    m_current.viewOffsetY = y;
}

void VL_View::MoveViewPosition(double dx, double dy)
{
    m_current.viewOffsetX += dx;
    m_current.viewOffsetY += dy;
}

void VL_View::ResetZoom()
{
    m_current.zoomStep = 0;
    m_zoomStale = true;
}

void VL_View::CalcZoomFactor() const
{
    if (!m_zoomStale)
        return;
    // Writing the clamped step back drops the overshoot: after 15 becomes 14, one ZoomOut gives
    // 13.
    m_current.zoomStep = std::clamp(m_current.zoomStep, m_current.minZoomStep, m_current.maxZoomStep);
    double factor = m_current.baseZoomFactor;
    // At most one of the two loops runs; step 2 gives 0.99 * 4/3 * 4/3 = 1.76.
    for (int i = 0; i < m_current.zoomStep; ++i)
        factor *= kZoomStepFactor;
    for (int i = 0; i > m_current.zoomStep; --i)
        factor *= 0.75;
    m_zoomFactor = factor;
    m_zoomStale = false;
}

double VL_View::GetCurrentZoomFactor() const
{
    CalcZoomFactor();
    return m_zoomFactor;
}

void VL_View::ZoomByFactor(double factor)
{
    // Steps beyond the range are clamped away, so counting stops there: an
    // infinite factor (a rectangle of no size) ends too.
    int& step = m_current.zoomStep;
    // A factor of 2 counts two steps: 2 and 1.5 exceed 4/3, the remaining 1.125 does not.
    if (factor > 1.0) {
        for (double f = factor; f > kZoomStepFactor && step <= m_current.maxZoomStep; f /= kZoomStepFactor)
            ++step;
    } else if (factor < 1.0) {
        for (double g = 1.0 / factor; g > kZoomStepFactor && step >= m_current.minZoomStep;
             g /= kZoomStepFactor)
            --step;
    } else {
        step = 0;
    }
    m_zoomStale = true;
    CalcZoomFactor();
}

void VL_View::ZoomToRect(CGraphicOps* ops, UT_Rect const& deviceRect)
{
    UT_Point const centre((deviceRect.left + deviceRect.right) / 2, (deviceRect.top + deviceRect.bottom) / 2);
    // Read while the context still holds the matrices from before the zoom; the negated point is
    // the pan that brings it to the centre.
    GR_Point2d const u = DeviceToUnzoomedNormalizedDevice(*ops, centre);
    SetViewOffset(-u.x, -u.y);
    UT_Rect const& window = ops->GetWindowCoord();
    float const rx = static_cast<float>(window.right - window.left) /
                     static_cast<float>(std::abs(deviceRect.right - deviceRect.left));
    float const ry = static_cast<float>(window.bottom - window.top) /
                     static_cast<float>(std::abs(deviceRect.bottom - deviceRect.top));
    // The smaller ratio keeps both sides of the rectangle inside the window.
    ZoomByFactor(std::min(rx, ry));
}

void VL_View::ZoomInWithFixedPoint(CGraphicOps* ops, UT_Point const& devicePoint, int frame)
{
    ZoomWithFixedPoint(ops, devicePoint, true, frame);
}

void VL_View::ZoomOutWithFixedPoint(CGraphicOps* ops, UT_Point const& devicePoint, int frame)
{
    ZoomWithFixedPoint(ops, devicePoint, false, frame);
}

void VL_View::ZoomWithFixedPoint(CGraphicOps* ops, UT_Point const& devicePoint, bool zoomIn, int frame)
{
    GR_Point2d const before = DeviceToUnzoomedNormalizedDevice(*ops, devicePoint);
    if (zoomIn)
        ZoomIn();
    else
        ZoomOut();
    // The second reading needs the new zoom in the context. A point at 0.8 under factor 1 reads
    // 0.6 under 4/3, so the pan moves by -0.2, and (0.8 - 0.2) * 4/3 is 0.8 again.
    SetupGraphicOps(*ops, frame);
    GR_Point2d const after = DeviceToUnzoomedNormalizedDevice(*ops, devicePoint);
    MoveViewPosition(after.x - before.x, after.y - before.y);
}

void VL_View::SwitchViews()
{
    std::swap(m_current, m_other);
    // The cached factor belongs to the view point just swapped out.
    m_zoomStale = true;
}

void VL_View::SetupGraphicOps(CGraphicOps& ops, int frame)
{
    CalcZoomFactor();
    ops.SetCurrentView(this);
    double const f = frame;
    ops.SetProjectionMatrix(GetProjectionMatrix(f));
    ops.SetViewMatrix(GetViewMatrix(f));
}

VS_Matrix VL_View::PanZoomGrabberMatrix() const
{
    float const z = static_cast<float>(GetCurrentZoomFactor());
    VS_Matrix g;
    g.TranslateMatrix(static_cast<float>(m_current.viewOffsetX), static_cast<float>(m_current.viewOffsetY),
                      0.0f);
    g.Scale(z, z, 1.0f);
    return g;
}

VS_Matrix VL_View::RotatingGrabberMatrix() const
{
    VS_Matrix g = PanZoomGrabberMatrix();
    // Counter-clockwise on screen: (x, y) to (x cos - y sin, x sin + y cos).
    float const theta =
        static_cast<float>(std::fmod(m_current.rotation, 360.0)) * std::numbers::pi_v<float> / 180.0f;
    VS_Matrix turn;
    turn[0] = std::cos(theta);
    turn[1] = std::sin(theta);
    turn[4] = -std::sin(theta);
    turn[5] = std::cos(theta);
    // Turning before the aspect scale keeps the rotation free of shear.
    g = g * turn;
    float const a = static_cast<float>(m_aspectRatio);
    float const t = static_cast<float>(m_targetAspectRatio);
    g.Scale(1.0f, a, 1.0f);
    // A window wider than the frame would cut its top and bottom: with a = 2 and t = 4/3, a frame
    // corner at y = 0.75 goes to 1.5, then back to 1.
    if (a > t)
        g.Scale(t / a, t / a, 1.0f);
    return g;
}

GR_Point2d VL_View::DeviceToUnzoomedNormalizedDevice(CGraphicOps& ops, UT_Point const& p)
{
    if (!ops.GetCurrentView())
        ops.SetCurrentView(this);
    GR_Point2d out;
    ops.DeviceToUnzoomedNormalizedDevice(GR_Point2d(p.x, p.y), out);
    return out;
}
