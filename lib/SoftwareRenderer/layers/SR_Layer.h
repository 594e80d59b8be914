#pragma once
// A part of the tree one image's draw calls build: shaded into each pixel
// row front to back, or, inside a stencil, adding its fill coverage to the
// stencil's mask.

class SR_BitMapCanvas;
class SR_MaskLine;
class SR_Sampling;
struct SR_Options;

class SR_Layer
{
public:
    SR_Layer() = default;
    SR_Layer(SR_Layer const&) = delete;
    SR_Layer& operator=(SR_Layer const&) = delete;
    virtual ~SR_Layer() = default;

    virtual void Shade(SR_Sampling& sampling) = 0;
    virtual void Shade(SR_MaskLine& mask, SR_Sampling* sampling) const = 0;
    virtual void Prepare(SR_BitMapCanvas* canvas, SR_Options const& options) = 0;
};
