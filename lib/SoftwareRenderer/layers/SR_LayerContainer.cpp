/*
 * Walks the layers backwards for both kinds of shading, so the last added comes first, and
 * forwards to prepare them.
 */
#include "SR_LayerContainer.h"

#include "SR_Sampling.h"

SR_LayerContainer::~SR_LayerContainer() = default;

void SR_LayerContainer::Add(SR_Layer* layer)
{
    // The list takes ownership: the layer is deleted with the container.
    m_layers.emplace_back(layer);
}

void SR_LayerContainer::Shade(SR_Sampling& sampling)
{
    for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it) {
        // Asked before each layer, so a full row skips those behind.
        if (sampling.Full())
            return;
        (*it)->Shade(sampling);
    }
}

void SR_LayerContainer::Shade(SR_MaskLine& mask, SR_Sampling* sampling) const
{
    for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it)
        (*it)->Shade(mask, sampling);
}

void SR_LayerContainer::Prepare(SR_BitMapCanvas* canvas, SR_Options const& options)
{
    for (auto const& layer : m_layers)
        layer->Prepare(canvas, options);
}
