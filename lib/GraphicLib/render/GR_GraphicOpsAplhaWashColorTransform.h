#pragma once
// Keeps colours and scales their alpha by the factor (0 hides, 1 keeps);
// alpha stays within 0..255 for any factor. Textures are not drawn.

#include "GR_GraphicOpsColorTransform.h"

class GR_GraphicOpsAplhaWashColorTransform : public GR_GraphicOpsColorTransform
{
public:
    explicit GR_GraphicOpsAplhaWashColorTransform(float factor) : m_factor(factor) {}

    VS_RGBA ApplyColorTransform(VS_RGBA colour) const override;
    using GR_GraphicOpsColorTransform::ApplyColorTransform;
    bool DrawTextures() const override { return false; }
    bool GetWashKey(WashKey& out) const override;

private:
    float m_factor;
};
