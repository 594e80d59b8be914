#pragma once
// Paints every colour of an element in one pale wash colour, keeping the
// element's own transparency scaled by the alpha factor. Textures are not
// drawn. Saturation and alpha never fall below 0, whatever factors far onion
// frames pass.

#include "GR_GraphicOpsColorTransform.h"

class GR_GraphicOpsColorWashColorTransform : public GR_GraphicOpsColorTransform
{
public:
    // Note the order: the wash factor comes before the packed colour (red low).
    GR_GraphicOpsColorWashColorTransform(float washFactor, unsigned long washColour, float alphaFactor)
        : m_washColour(washColour), m_washFactor(washFactor), m_alphaFactor(alphaFactor)
    {
    }

    VS_RGBA ApplyColorTransform(VS_RGBA colour) const override;
    using GR_GraphicOpsColorTransform::ApplyColorTransform;
    bool DrawTextures() const override { return false; }
    bool GetWashKey(WashKey& out) const override;

private:
    unsigned long m_washColour;
    float m_washFactor;
    float m_alphaFactor;
};
