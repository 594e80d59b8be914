#pragma once
// An owned list of layers in the order they were added; later layers are in
// front. The renderer's root is a plain container.

#include "SR_Layer.h"

#include <memory>
#include <vector>

class SR_LayerContainer : public SR_Layer
{
public:
    SR_LayerContainer() = default;
    ~SR_LayerContainer() override;

    virtual void Add(SR_Layer* layer);
    // The layers from the last added to the first, until the row is opaque.
    void Shade(SR_Sampling& sampling) override;
    void Shade(SR_MaskLine& mask, SR_Sampling* sampling) const override;
    // The layers in the order they were added.
    void Prepare(SR_BitMapCanvas* canvas, SR_Options const& options) override;
    virtual bool IsBuildingMask() const { return false; }

    std::vector<std::unique_ptr<SR_Layer>> const& GetLayers() const { return m_layers; }

private:
    std::vector<std::unique_ptr<SR_Layer>> m_layers;
};
