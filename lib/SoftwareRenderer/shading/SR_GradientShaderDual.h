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

    ColourPos m_first;
    ColourPos m_second;
    float m_distance;
};
