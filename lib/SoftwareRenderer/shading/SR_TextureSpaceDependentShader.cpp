/*
 * Maps screen pixels to texture points through m_screenToModel and then m_modelToTexture, singly
 * or for a row, and applies the colour transform. The two setters store their terms, switch the
 * inline Transform over to TransformSet and let UpdateTransparency raise the transparency flag.
 * TransformSet multiplies, adds and then premultiplies by the new alpha.
 */
#include "SR_TextureSpaceDependentShader.h"

SR_TextureSpaceDependentShader::SR_TextureSpaceDependentShader(GR_Matrix2x3 const& modelToTexture,
                                                               SR_Matrix const& screenToModel)
    : m_screenToModel(screenToModel), m_modelToTexture(modelToTexture)
{
}

GR_Point2d SR_TextureSpaceDependentShader::ScreenSpaceToTextureSpace(GR_Point2d const& p) const
{
    double x = 0.0, y = 0.0;
    m_screenToModel.Transform2D(p.x, p.y, x, y);
    GR_Matrix2x3 const& t = m_modelToTexture;
    return GR_Point2d(t.m00 * x + t.m10 * y + t.tx, t.m01 * x + t.m11 * y + t.ty);
}

void SR_TextureSpaceDependentShader::SpanToTextureSpace(double x, double y, int count, double* out) const
{
    if (count <= 0)
        return;
    GR_Point2d const first = ScreenSpaceToTextureSpace(GR_Point2d(x, y));
    // With perspective, equal steps on screen are unequal steps in texture space, so each pixel is
    // mapped by itself.
    if (!m_screenToModel.IsAffine()) {
        for (int i = 0; i < count; ++i) {
            GR_Point2d const p = ScreenSpaceToTextureSpace(GR_Point2d(x + i, y));
            out[2 * i] = p.x;
            out[2 * i + 1] = p.y;
        }
        return;
    }
    // Both maps are affine here, so one step of a pixel is a constant (dx, dy). Multiplying it by
    // i, rather than summing, keeps rounding from building up along the span.
    GR_Point2d const next = ScreenSpaceToTextureSpace(GR_Point2d(x + 1.0, y));
    double const dx = next.x - first.x, dy = next.y - first.y;
    for (int i = 0; i < count; ++i) {
        out[2 * i] = first.x + dx * i;
        out[2 * i + 1] = first.y + dy * i;
    }
}

void SR_TextureSpaceDependentShader::UpdateTransparency()
{
    // An alpha factor below 1 or an alpha offset can make an opaque fill see-through; the red,
    // green and blue terms cannot.
    if (m_add[3] != 0.0f || m_mul[3] != 1.0f)
        m_mayBeTransparent = true;
}

void SR_TextureSpaceDependentShader::SetAdditiveColourTransform(float red, float green, float blue,
                                                                float alpha)
{
    m_add[0] = red;
    m_add[1] = green;
    m_add[2] = blue;
    m_add[3] = alpha;
    m_colourTransformSet = true;
    UpdateTransparency();
}

void SR_TextureSpaceDependentShader::SetMultiplicativeColourTransform(float red, float green, float blue,
                                                                      float alpha)
{
    m_mul[0] = red;
    m_mul[1] = green;
    m_mul[2] = blue;
    m_mul[3] = alpha;
    m_colourTransformSet = true;
    UpdateTransparency();
}

void SR_TextureSpaceDependentShader::TransformSet(SR_ColourNonPreMul const& c, SR_Colour& out) const
{
    float const alpha = c.alpha * m_mul[3] + m_add[3];
    if (alpha <= 0.0f) {
        out = SR_Colour();
        return;
    }
    float const red = c.red * m_mul[0] + m_add[0];
    float const green = c.green * m_mul[1] + m_add[1];
    float const blue = c.blue * m_mul[2] + m_add[2];
    // Alpha above 1 is cut to 1 and needs no premultiplying. Below it, alpha 0.8 with factor 0.5
    // gives 0.4, and a red of 1 is stored as 0.4.
    if (alpha >= 1.0f)
        out = SR_Colour(blue, green, red, 1.0f);
    else
        out = SR_Colour(blue * alpha, green * alpha, red * alpha, alpha);
}
