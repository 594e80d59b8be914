/*
 * Fills spans with one stored colour, which counts as possibly transparent only when its alpha is
 * below 1.
 */
#include "SR_ConstantShader.h"

SR_ConstantShader const SR_ConstantShader::gDefaultShader(SR_Colour(0.0f, 0.0f, 0.0f, 1.0f));

SR_ConstantShader::SR_ConstantShader(SR_Colour const& colour) : m_colour(colour)
{
    m_mayBeTransparent = colour.alpha < 1.0f;
}

void SR_ConstantShader::ShadeSpan(double, double, int count, SR_Colour* out) const
{
    for (int i = 0; i < count; ++i)
        out[i] = m_colour;
}
