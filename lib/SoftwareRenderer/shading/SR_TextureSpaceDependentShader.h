#pragma once
// A shader whose colour depends on where a pixel lands in texture space:
// screen -> model through the inverse of the layer's transform, then model ->
// texture through the fill's matrix. Carries the context's colour transform,
// which gradients and bitmaps apply themselves.

#include "GR_Matrix2x3.h"
#include "SR_ColourNonPreMul.h"
#include "SR_Matrix.h"
#include "SR_Shader.h"

class SR_TextureSpaceDependentShader : public SR_Shader
{
public:
    SR_TextureSpaceDependentShader(GR_Matrix2x3 const& modelToTexture, SR_Matrix const& screenToModel);

    GR_Point2d ScreenSpaceToTextureSpace(GR_Point2d const& p) const;
    // The texture points of pixels (x + i, y), interleaved x and y; stepped
    // linearly when the screen-to-model matrix has no perspective.
    void SpanToTextureSpace(double x, double y, int count, double* out) const;
    // The most pixels of one ForEachChunk call.
    static constexpr int kChunk = 64;
    // The texture points of a span in chunks on the stack: f(points, start,
    // n) for pixels start to start + n - 1 of the span.
    template <class F> void ForEachChunk(double x, double y, int count, F f) const
    {
        double points[2 * kChunk];
        for (int start = 0; start < count; start += kChunk) {
            int const n = count - start < kChunk ? count - start : kChunk;
            SpanToTextureSpace(x + start, y, n, points);
            f(static_cast<double const*>(points), start, n);
        }
    }

    void SetAdditiveColourTransform(float red, float green, float blue, float alpha) override;
    void SetMultiplicativeColourTransform(float red, float green, float blue, float alpha) override;
    bool HasColourTransform() const { return m_colourTransformSet; }

    // A straight colour through the colour transform, premultiplied. Inline
    // without a transform: it runs once a texel.
    void Transform(SR_ColourNonPreMul const& straight, SR_Colour& out) const
    {
        if (!m_colourTransformSet)
            out = SR_Colour(straight);
        else
            TransformSet(straight, out);
    }

protected:
    void UpdateTransparency();
    void TransformSet(SR_ColourNonPreMul const& straight, SR_Colour& out) const;

    SR_Matrix m_screenToModel;
    GR_Matrix2x3 m_modelToTexture;
    bool m_colourTransformSet = false;
    float m_add[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // red, green, blue, alpha
    float m_mul[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};
