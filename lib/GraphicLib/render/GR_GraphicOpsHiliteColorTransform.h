#pragma once
// Brightens the selected element: saturated colours grow more saturated,
// values rise towards 1 (very bright colours darken by 0.15 instead, so they
// still stand out), greys stay grey, and alpha moves half way to opaque.

#include "GR_GraphicOpsColorTransform.h"

class GR_GraphicOpsHiliteColorTransform : public GR_GraphicOpsColorTransform
{
public:
    // The factor is clamped to [0, 1].
    explicit GR_GraphicOpsHiliteColorTransform(float factor);

    VS_RGBA ApplyColorTransform(VS_RGBA colour) const override;
    using GR_GraphicOpsColorTransform::ApplyColorTransform;

    float GetFactor() const { return m_factor; }
    bool GetWashKey(WashKey& out) const override;

private:
    float m_factor;
};
