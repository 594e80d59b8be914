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
    m_onlyRanges = m_polylines.size() == 1 ? m_polylines.front()->GetStoredRowRanges() : SR_StoredRowRanges{};
}

void SR_PolyLineContainer::Shade(SR_Sampling& sampling) const
{
    int const row = sampling.GetRow();
    if (!ContainsRow(row))
        return;
    bool const aliased = !sampling.IsAntialiasCoverage();
    if (aliased && !sampling.HasClippingMasks() && AliasedCoverage(sampling)) {
        sampling.AddRuns(sampling.GetPixelRuns(), m_colour);
        return;
    }
    SR_MaskLine& line = sampling.GetSecondMaskLine();
    line.Reset(row);
    for (auto const& polyline : m_polylines)
        if (polyline->ContainsRow(row))
            polyline->CalcCoverage(line, sampling);
    // Each polyline's coverage is clipped by the pushed masks already.
    if (line.IsBlank())
        return;
    if (aliased)
        line.Threshold(0.5f);
    sampling.AddLine(line, m_colour);
}

namespace {

// Whether every pixel the ranges reach is opaque already: nothing they
// cover would show. Rows of the layers behind often are.
template <class Range> bool IsHidden(std::span<Range const> ranges, SR_Sampling const& sampling)
{
    if (ranges.empty())
        return true;
    int begin = ranges[0].begin, end = ranges[0].end;
    for (Range const& range : ranges.subspan(1)) {
        begin = std::min(begin, int(range.begin));
        end = std::max(end, int(range.end));
    }
    return end <= begin || sampling.ArePixelsFull(begin >> 4, (end - 1) >> 4);
}

} // namespace

bool SR_PolyLineContainer::AliasedCoverage(SR_Sampling& sampling) const
{
    // The spans of all the outlines together are thresholded, as their
    // united masks would be.
    int const row = sampling.GetRow();
    std::vector<SR_PixelRun>& runs = sampling.GetPixelRuns();
    runs.clear();
    if (m_onlyRanges.store && m_onlyRanges.width == sampling.GetWidth()) {
        std::span<SR_ShortColumnRange> const ranges = m_onlyRanges.At(row);
        if (!IsHidden<SR_ShortColumnRange>(ranges, sampling))
            SR_ThresholdedRuns(ranges, runs);
        return true;
    }
    // One outline reaching the row (most colours have one) is thresholded
    // where its ranges lie, without copying them.
    SR_PolyLine const* only = nullptr;
    for (auto const& polyline : m_polylines)
        if (polyline->ContainsRow(row)) {
            if (only) {
                only = nullptr;
                break;
            }
            only = polyline.get();
        }
    if (std::span<SR_ShortColumnRange> stored;
        only && only->GetStoredColumnRanges(row, sampling.GetWidth(), stored)) {
        if (!IsHidden<SR_ShortColumnRange>(stored, sampling))
            SR_ThresholdedRuns(stored, runs);
        return true;
    }
    std::vector<SR_ColumnRange>& ranges = sampling.GetColumnRanges();
    ranges.clear();
    for (auto const& polyline : m_polylines)
        if (polyline->ContainsRow(row) && !polyline->AddColumnRanges(row, sampling.GetWidth(), ranges))
            return false;
    if (!IsHidden<SR_ColumnRange>(ranges, sampling))
        SR_ThresholdedRuns(ranges, runs);
    return true;
}
