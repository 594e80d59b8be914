#include "CGraphicOps.h"

#include "CM_PaletteList.h"
#include "GR_Matrix2x3.h"
#include "GR_RendererAdaptor.h"
#include "VS_Canvas.h"

#include <algorithm>
#include <cmath>

CGraphicOps::CGraphicOps(GR_RendererAdaptor* renderer) : m_renderer(renderer) {}

void CGraphicOps::SetProjectionMatrix(VS_Matrix const& m)
{
    m_projection = m;
    if (m_canvas)
        m_canvas->GetBuilder().SetProjectionMatrix(m_view * m_projection);
}

void CGraphicOps::SetViewMatrix(VS_Matrix const& m)
{
    m_view = m;
    if (m_canvas)
        m_canvas->GetBuilder().SetProjectionMatrix(m_view * m_projection);
}

void CGraphicOps::SetModelMatrix(VS_Matrix const& m)
{
    m_model = m;
    if (m_canvas)
        m_canvas->GetBuilder().SetModelMatrix(m_model);
}

void CGraphicOps::TransformModel(GR_Matrix2x3 const& m)
{
    VS_Matrix widened = VS_Matrix::CreateIdentity();
    widened[0] = static_cast<float>(m.m00);
    widened[1] = static_cast<float>(m.m01);
    widened[4] = static_cast<float>(m.m10);
    widened[5] = static_cast<float>(m.m11);
    widened[12] = static_cast<float>(m.tx);
    widened[13] = static_cast<float>(m.ty);
    SetModelMatrix(widened * m_model);
}

CM_PaletteList const* CGraphicOps::AttachPalettes(CM_PaletteList const* palettes, AS_DopeSheetId const& scene)
{
    CM_PaletteList const* const previous = m_palettes;
    m_palettes = palettes;
    m_scene = scene;
    return previous;
}

CM_StylizedColor CGraphicOps::GetColor(CM_ColorId_t const& id) const
{
    if (!m_palettes)
        return CM_StylizedColor(nullptr, CM_StyleId());
    return m_palettes->GetColor(m_scene, id);
}

VS_Matrix CGraphicOps::GetViewportMatrix() const
{
    float const left = static_cast<float>(m_window.left), right = static_cast<float>(m_window.right);
    float const top = static_cast<float>(m_window.top), bottom = static_cast<float>(m_window.bottom);
    VS_Matrix viewport = VS_Matrix::CreateIdentity();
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
    GR_Point2d const corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    for (GR_Point2d const& c : corners) {
        GR_Point2d d;
        m.TransformVector2D(c.x, c.y, &d.x, &d.y);
        out.AddClosed(d);
    }
}

double CGraphicOps::ModelToDevice(double d) const
{
    double const half = std::sqrt(0.5);
    VS_Matrix const m = m_model * GetMatrix();
    VS_Vector const origin = m.TransformVector(VS_Vector(0.0f, 0.0f, 0.0f));
    VS_Vector const end =
        m.TransformVector(VS_Vector(static_cast<float>(half), static_cast<float>(half), 0.0f));
    return d * std::hypot(double(end.x) - origin.x, double(end.y) - origin.y);
}

double CGraphicOps::DeviceToModel(double d) const
{
    double const unit = ModelToDevice(1.0);
    return unit > 0.0 ? d / unit : 0.0;
}

double CGraphicOps::GetDiscretizationScale() const
{
    return std::min(1.25 * ModelToDevice(1.0), 4.0);
}

VS_Canvas* CGraphicOps::SetVisualCanvas(VS_Canvas* canvas)
{
    VS_Canvas* const previous = m_canvas;
    m_canvas = canvas;
    if (m_renderer)
        m_renderer->Attach(canvas);
    if (canvas) {
        canvas->GetBuilder().SetProjectionMatrix(m_view * m_projection);
        canvas->GetBuilder().SetModelMatrix(m_model);
    }
    return previous;
}

VS_CanvasObjBuilder* CGraphicOps::GetVisualBuilder() const
{
    return m_canvas ? &m_canvas->GetBuilder() : nullptr;
}
