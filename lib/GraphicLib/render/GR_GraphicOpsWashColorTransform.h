#pragma once
// Paints colours pale, as onion skins and light tables show neighbouring
// drawings: saturation falls and value rises with the factor (0 leaves colours
// alone, 1 makes them white); alpha is kept. Far onion frames pass factors
// above 1: saturation then stays at 0.

#include "GR_GraphicOpsColorTransform.h"

class GR_GraphicOpsWashColorTransform final : public GR_GraphicOpsColorTransform
{
public:
    explicit GR_GraphicOpsWashColorTransform(float factor) : m_factor(factor) {}

    VS_RGBA ApplyColorTransform(VS_RGBA colour) const override;
    using GR_GraphicOpsColorTransform::ApplyColorTransform;

    float GetFactor() const { return m_factor; }
    bool GetWashKey(WashKey& out) const override;

private:
    float m_factor;
};
