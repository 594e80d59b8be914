/*
 * Draws a palette colour as a single Qt gradient when the target canvas is of this back end, and
 * leaves the work to the base class otherwise. The gradient object is kept between draws and
 * rebuilt when the colour is dirty or its type changed, while its stops are computed anew on every
 * draw.
 */
#include "VS_GradientShaderCG.h"

#include "CGraphicOps.h"
#include "CM_Color.h"
#include "VS_CanvasCG.h"
#include "VS_ColorTransform.h"

namespace {

constexpr int kSamples = 256;

} // namespace

VS_GradientShaderCG::VS_GradientShaderCG(CM_Color* colour) : VS_GradientShader(colour), m_colour(colour) {}

void VS_GradientShaderCG::Draw(CGraphicOps& ops, VS_ColorTransform* transform, bool cull,
                               VS_Vector const& min, VS_Vector const& max, unsigned char flags)
{
    auto* canvas = dynamic_cast<VS_CanvasCG*>(ops.GetVisualCanvas());
    if (!canvas) {
        VS_GradientShader::Draw(ops, transform, cull, min, max, flags);
        return;
    }
    if (!m_colour)
        return;
    bool const linear = m_colour->GetColorType() == CM_Color::kLinearGradient;
    QGradient::Type const type = linear ? QGradient::LinearGradient : QGradient::RadialGradient;
    // A gradient object cannot switch between linear and radial, so a changed type needs a new
    // one.
    if (IsColorDirty() || (m_shading && m_shading->type() != type))
        m_shading.reset();
    if (!m_shading) {
        if (linear)
            m_shading = std::make_unique<QLinearGradient>(QPointF(0.0, 0.0), QPointF(1.0, 0.0));
        else
            m_shading = std::make_unique<QRadialGradient>(QPointF(0.0, 0.0), 1.0);
        m_shading->setSpread(QGradient::PadSpread);
    }
    CM_StyleId style = ops.GetColor(m_colour->m_id).m_style;
    // A style the colour does not hold reads its first one.
    if (!m_colour->HasStyle(style))
        style = m_colour->GetFirstStyle();
    QGradientStops stops;
    stops.reserve(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        // Dividing by 255 puts the first stop exactly at 0 and the last exactly at 1; sample 51
        // lies at 0.2.
        double const t = double(i) / (kSamples - 1);
        CM_Rgba const c = m_colour->GetColor(style, t);
        VS_RGBA colour(c.r, c.g, c.b, c.a);
        if (transform)
            colour = transform->ApplyColorTransform(colour);
        stops.append({t, QColor(colour.r, colour.g, colour.b, colour.a)});
    }
    // Replaces the whole stop list, so a different style or transform takes effect even when the
    // gradient object is reused.
    m_shading->setStops(stops);
    canvas->DrawGradient(*m_shading);
    SetColorDirty(false);
}
