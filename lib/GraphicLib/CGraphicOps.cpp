/*
 * Maps world coordinates to device coordinates through the view, projection and window, and hands
 * the current canvas to the renderer. Both conversions go through GetMatrix, which rebuilds the
 * product on each call, so a change to any of the three shows in the next conversion.
 */
#include "CGraphicOps.h"

#include "GR_RendererAdaptor.h"

CGraphicOps::CGraphicOps(GR_RendererAdaptor* renderer) : m_renderer(renderer) {}

VS_Matrix CGraphicOps::GetViewportMatrix() const
{
    float const left = static_cast<float>(m_window.left), right = static_cast<float>(m_window.right);
    float const top = static_cast<float>(m_window.top), bottom = static_cast<float>(m_window.bottom);
    VS_Matrix viewport = VS_Matrix::CreateIdentity();
    // A window of 200 by 100 at the origin gives factors 100 and -50, offsets 100 and 50; the
    // negative one flips y.
    viewport.Scale((right - left) / 2.0f, (top - bottom) / 2.0f, 1.0f);
    viewport.Translate(left + (right - left) / 2.0f, top + (bottom - top) / 2.0f, 0.0f);
    return viewport;
}

VS_Matrix CGraphicOps::GetMatrix() const
{
    return (m_view * m_projection) * GetViewportMatrix();
}

void CGraphicOps::WorldToDevice(GR_Point2d const& in, GR_Point2d& out) const
{
    GetMatrix().TransformVector2D(in.x, in.y, &out.x, &out.y);
}

void CGraphicOps::WorldToDevice(GR_Box2d const& in, GR_Box2d& out) const
{
    out = GR_Box2d();
    if (in.IsEmpty())
        return;
    VS_Matrix const m = GetMatrix();
    GR_Point2d const& lo = in.GetMin();
    GR_Point2d const& hi = in.GetMax();
    // Under rotation any corner can become an extreme, so all four are mapped.
    GR_Point2d const corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    for (GR_Point2d const& c : corners) {
        GR_Point2d d;
        m.TransformVector2D(c.x, c.y, &d.x, &d.y);
        out.AddClosed(d);
    }
}

VS_Canvas* CGraphicOps::SetVisualCanvas(VS_Canvas* canvas)
{
    VS_Canvas* const previous = m_canvas;
    m_canvas = canvas;
    if (m_renderer)
        m_renderer->Attach(canvas);
    return previous;
}
