#include "SR_DrawingLayer.h"

#include "SR_BitMapCanvas.h"

SR_PolyLineContainer& SR_DrawingLayer::GetOutlines(std::uint32_t key, SR_Colour const& colour)
{
    auto& container = m_outlines[key];
    if (!container)
        container = std::make_unique<SR_PolyLineContainer>(colour);
    return *container;
}

void SR_DrawingLayer::Shade(SR_Sampling& sampling)
{
    int const row = sampling.GetRow();
    for (Outlines const& o : m_outlineOrder)
        if (row >= o.top && row <= o.bottom)
            o.outlines->Shade(sampling);
    m_fills.Shade(sampling);
}

void SR_DrawingLayer::Shade(SR_MaskLine& mask, SR_Sampling* sampling) const
{
    m_fills.Shade(mask, sampling);
}

void SR_DrawingLayer::Prepare(SR_BitMapCanvas* canvas, SR_Options const& options)
{
    int const width = canvas ? canvas->GetWidth() : 0;
    int const height = canvas ? canvas->GetHeight() : 0;
    m_fills.Prepare(height, width, options);
    m_outlineOrder.clear();
    for (auto const& [key, outlines] : m_outlines) {
        outlines->Prepare(height, width, options);
        m_outlineOrder.push_back({outlines->GetTop(), outlines->GetBottom(), outlines.get()});
    }
}
