#pragma once
// A gradient: the colour is looked up by the texture-space x (linear) or the
// distance from the texture-space origin (radial, so an anisotropic fill
// matrix gives ellipses).

#include "SR_TextureSpaceDependentShader.h"

#include <vector>

class SR_GradientShader : public SR_TextureSpaceDependentShader
{
public:
    struct ColourPos
    {
        SR_ColourNonPreMul colour;
        float position = 0.0f;
    };

    // May be transparent when some stop's alpha is not exactly 1.
    SR_GradientShader(bool radial, std::vector<ColourPos> const& stops, GR_Matrix2x3 const& modelToTexture,
                      SR_Matrix const& screenToModel);

    void Shade(GR_Point2d const& p, SR_Colour& out) const override { ShadeSpan(p.x, p.y, 1, &out); }
    bool IsRadial() const { return m_radial; }

protected:
    // The lookup value of a texture-space point.
    double Position(double x, double y) const;
    // f(s, index) for each pixel of a span.
    template <class F> void ForEachPosition(double x, double y, int count, F f) const
    {
        ForEachChunk(x, y, count, [&](double const* points, int start, int n) {
            for (int i = 0; i < n; ++i)
                f(Position(points[2 * i], points[2 * i + 1]), start + i);
        });
    }

private:
    bool m_radial;
};
