/*
 * Provides what the gradient shaders share: the transparency flag and the lookup value of a point.
 */
#include "SR_GradientShader.h"

#include <cmath>

SR_GradientShader::SR_GradientShader(bool radial, std::vector<ColourPos> const& stops,
                                     GR_Matrix2x3 const& modelToTexture, SR_Matrix const& screenToModel)
    : SR_TextureSpaceDependentShader(modelToTexture, screenToModel), m_radial(radial)
{
    for (ColourPos const& stop : stops)
        if (stop.colour.alpha != 1.0f)
            m_mayBeTransparent = true;
}

// A linear position may be negative; a radial one is a distance, so (3, 4) gives 5.
double SR_GradientShader::Position(double x, double y) const
{
    return m_radial ? std::sqrt(x * x + y * y) : x;
}
