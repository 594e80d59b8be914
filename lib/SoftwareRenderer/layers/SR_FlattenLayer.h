#pragma once
// A flatten group: inside it each sample is painted by the front-most layer
// only, so overlapping translucent parts do not blend with each other.

#include "SR_LayerContainer.h"

class SR_FlattenLayer : public SR_LayerContainer
{
public:
    void Shade(SR_Sampling& sampling) override;
    // A flatten group inside a stencil's mask adds nothing to it.
    void Shade(SR_MaskLine&, SR_Sampling*) const override {}
};
