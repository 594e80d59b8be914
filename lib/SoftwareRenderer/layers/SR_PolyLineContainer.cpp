#include "SR_PolyLineContainer.h"

#include "SR_Sampling.h"

void SR_PolyLineContainer::Prepare(int height, int width, SR_Options const& options)
{
    m_prepared = true;
    for (auto const& polyline : m_polylines) {
        polyline->Prepare(height, width, options);
        m_top = std::min(m_top, polyline->GetTop());
        m_bottom = std::max(m_bottom, polyline->GetBottom());
    }
}

void SR_PolyLineContainer::Shade(SR_Sampling& sampling) const
{
    int const row = sampling.GetRow();
    if (!ContainsRow(row))
        return;
    SR_MaskLine& line = sampling.GetSecondMaskLine();
    line.Reset(row);
    for (auto const& polyline : m_polylines)
        if (polyline->ContainsRow(row))
            polyline->CalcCoverage(line, sampling);
    // Each piece's coverage is clipped by the pushed masks already.
    if (line.IsBlank())
        return;
    if (!sampling.IsAntialiasCoverage())
        line.Threshold(0.5f);
    sampling.AddLine(line, m_colour);
}
