#pragma once
// One colour everywhere. Colour transforms do not apply: the drawing context
// transformed the colour already.

#include "SR_Shader.h"

class SR_ConstantShader : public SR_Shader
{
public:
    explicit SR_ConstantShader(SR_Colour const& colour);

    void Shade(GR_Point2d const&, SR_Colour& out) const override { out = m_colour; }
    void ShadeSpan(double, double, int count, SR_Colour* out) const override;
    bool IsConstant() const override { return true; }
    SR_Colour const& GetColour() const { return m_colour; }

    // Opaque black, for the process.
    static SR_ConstantShader const gDefaultShader;

private:
    SR_Colour m_colour;
};
