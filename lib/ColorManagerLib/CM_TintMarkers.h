#pragma once
// The marker walk shared by the tints: pairs the source's markers (read with
// their factors) with the destination's in one style and writes each new
// colour into the destination marker.

#include "CM_Color.h"
#include "CM_StylizedColor.h"

#include <vector>

template <class NewColour>
void CM_TintMarkers(const CM_StylizedColor& source, const CM_StylizedColor& destination, bool final,
                    NewColour newColour)
{
    const auto* from = dynamic_cast<const CM_Color*>(source.m_color);
    auto* to = dynamic_cast<CM_Color*>(destination.m_color);
    if (!from || !to)
        return;
    const CM_StyleId& style = destination.m_style;
    std::vector<CM_GradientData> sourceMarkers;
    for (auto it = from->Begin(source.m_style), end = from->End(source.m_style); !(it == end); ++it)
        sourceMarkers.push_back(*it);
    std::vector<CM_GradientData> markers;
    for (auto it = to->Begin(style), end = to->End(style); !(it == end); ++it)
        markers.push_back(*it);
    // Palettes that no longer match are skipped rather than half tinted.
    if (sourceMarkers.size() != markers.size())
        return;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        CM_GradientData marker = markers[i];
        marker.m_color = newColour(sourceMarkers[i].m_color);
        to->ModifyColorMarker(style, marker, final);
    }
}
