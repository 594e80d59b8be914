#include "SR_PolygonContainer.h"

#include "SR_Sampling.h"

void SR_PolygonContainer::Prepare(int height, int width, SR_Options const& options)
{
    m_prepared = true;
    for (auto const& polygon : m_polygons) {
        polygon->Prepare(height, width, options);
        m_top = std::min(m_top, polygon->GetTop());
        m_bottom = std::max(m_bottom, polygon->GetBottom());
    }
}

void SR_PolygonContainer::Shade(SR_Sampling& sampling) const
{
    int const row = sampling.GetRow();
    if (!ContainsRow(row))
        return;
    for (auto const& polygon : m_polygons)
        if (polygon->ContainsRow(row))
            polygon->Shade(sampling);
}

void SR_PolygonContainer::Shade(SR_MaskLine& mask, SR_Sampling* sampling) const
{
    if (!sampling || !ContainsRow(sampling->GetRow()))
        return;
    for (auto const& polygon : m_polygons)
        if (polygon->ContainsRow(sampling->GetRow()))
            polygon->Shade(mask, sampling);
}
