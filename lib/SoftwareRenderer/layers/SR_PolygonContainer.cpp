/*
 * Prepare condenses the owned polygons into a list of row limits with borrowed pointers, and both
 * Shade methods read only that list. A polygon added later is therefore not shaded until Prepare
 * runs again.
 */
#include "SR_PolygonContainer.h"

#include "SR_Sampling.h"

void SR_PolygonContainer::Prepare(int height, int width, SR_Options const& options)
{
    m_prepared = true;
    // Emptied first, so that preparing again lists no polygon twice.
    m_rows.clear();
    for (auto const& polygon : m_polygons) {
        // One that covers no row shades nothing.
        if (polygon->Prepare(height, width, options))
            m_rows.push_back({polygon->GetTop(), polygon->GetBottom(), polygon.get()});
        m_top = std::min(m_top, polygon->GetTop());
        m_bottom = std::max(m_bottom, polygon->GetBottom());
    }
}

void SR_PolygonContainer::Shade(SR_Sampling& sampling) const
{
    int const row = sampling.GetRow();
    if (!ContainsRow(row))
        return;
    for (Prepared const& p : m_rows)
        if (row >= p.top && row <= p.bottom)
            p.polygon->Shade(sampling);
}

void SR_PolygonContainer::Shade(SR_MaskLine& mask, SR_Sampling* sampling) const
{
    // The row comes from the sampling: without one the mask is left as it is.
    if (!sampling || !ContainsRow(sampling->GetRow()))
        return;
    int const row = sampling->GetRow();
    for (Prepared const& p : m_rows)
        if (row >= p.top && row <= p.bottom)
            p.polygon->Shade(mask, sampling);
}
