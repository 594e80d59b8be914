/*
 * Shades in two passes over each row: the mask layers gather coverage in one reused line, then the
 * content is shaded with that line pushed as a clip.
 */
#include "SR_StencilLayer.h"

#include "SR_BitMapCanvas.h"
#include "SR_Sampling.h"

void SR_StencilLayer::Add(SR_Layer* layer)
{
    if (m_buildingMask)
        m_mask.Add(layer);
    else
        SR_LayerContainer::Add(layer);
}

void SR_StencilLayer::Prepare(SR_BitMapCanvas* canvas, SR_Options const& options)
{
    m_maskLine.Resize(canvas ? canvas->GetWidth() : 0);
    // The mask and what it clips are covered sample by sample.
    SR_Options clipped = options;
    // Changed in a copy, so layers outside the stencil keep the caller's setting.
    clipped.spansOnly = false;
    m_mask.Prepare(canvas, clipped);
    SR_LayerContainer::Prepare(canvas, clipped);
}

void SR_StencilLayer::Shade(SR_Sampling& sampling)
{
    if (m_maskLine.GetWidth() != sampling.GetWidth())
        m_maskLine.Resize(sampling.GetWidth());
    m_maskLine.Reset(sampling.GetRow());
    // The fills' coverage comes clipped by the masks pushed already.
    m_mask.Shade(m_maskLine, &sampling);
    // No mask coverage in this row means no content shows, so it is skipped.
    if (m_maskLine.IsBlank())
        return;
    // Coverage marks what to keep, while the pushed mask holds what to remove.
    for (int x = m_maskLine.GetLeft(); x <= m_maskLine.GetRight(); ++x)
        m_maskLine[x].Invert();
    if (!sampling.IsAntialiasCoverage())
        m_maskLine.Threshold(0.5f);
    sampling.PushMask(&m_maskLine);
    SR_LayerContainer::Shade(sampling);
    sampling.PopMask();
}
