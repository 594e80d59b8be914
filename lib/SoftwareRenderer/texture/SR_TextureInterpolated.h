#pragma once
// A texture sampled bilinearly at its source's own resolution: used when the
// screen shows at least one pixel per texel.

#include "SR_TextureUnfiltered.h"

class SR_TextureInterpolated : public SR_TextureUnfiltered
{
public:
    using SR_TextureUnfiltered::SR_TextureUnfiltered;

    Kind GetKind() const override { return kInterpolated; }
    void SampleSpan(float const* uv, int count, SR_ColourNonPreMul* out) override;
    // Blended texels have no table.
    bool HasTexelWords() override { return false; }
};
