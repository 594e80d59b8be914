#pragma once
// A gradient of exactly two stops, ordered by position (the second given
// first when the positions are equal).

#include "SR_GradientShader.h"

class SR_GradientShaderDual : public SR_GradientShader
{
public:
    SR_GradientShaderDual(bool radial, std::vector<ColourPos> const& stops,
                          GR_Matrix2x3 const& modelToTexture, SR_Matrix const& screenToModel);

    void ShadeSpan(double x, double y, int count, SR_Colour* out) const override;

private:
    void Lookup(double s, SR_Colour& out) const;
    // Lookup without a colour transform.
    void LookupPlain(double s, SR_Colour& out) const
    {
        if (s <= m_first.position) {
            out = SR_Colour(m_first.colour);
        } else if (s >= m_second.position) {
            out = SR_Colour(m_second.colour);
        } else {
            SR_ColourNonPreMul mixed;
            Mix(m_first.colour, m_second.colour, float((s - m_first.position) / m_distance), mixed);
            if (m_mayBeTransparent)
                out = SR_Colour(mixed);
            else
                out = SR_Colour(mixed.blue, mixed.green, mixed.red, 1.0f);
        }
    }

    ColourPos m_first;
    ColourPos m_second;
    float m_distance;
};
