#pragma once
// A clipping stencil: first filled with mask layers, then switched to take
// content. Its content shows only where the mask layers' fills are.

#include "SR_LayerContainer.h"
#include "SR_MaskLine.h"

class SR_StencilLayer : public SR_LayerContainer
{
public:
    // To the mask while it is being built, else to the content.
    void Add(SR_Layer* layer) override;
    void EndStencil() { m_buildingMask = false; }
    bool IsBuildingMask() const override { return m_buildingMask; }

    void Shade(SR_Sampling& sampling) override;
    // A stencil inside a stencil's mask adds nothing to it.
    void Shade(SR_MaskLine&, SR_Sampling*) const override {}
    // The mask layers, then the content.
    void Prepare(SR_BitMapCanvas* canvas, SR_Options const& options) override;

    SR_LayerContainer const& GetMaskLayers() const { return m_mask; }

private:
    SR_LayerContainer m_mask;
    bool m_buildingMask = true;
    SR_MaskLine m_maskLine; // the samples to remove, for the current row
};
