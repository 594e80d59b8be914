#include "SR_ScanLineContainer.h"

#include <algorithm>

SR_ScanLineContainer::SR_ScanLineContainer(int first, int count)
    : m_first(first), m_count(count > 0 ? count : 0)
{
}

void SR_ScanLineContainer::Finish()
{
    std::size_t const rows = static_cast<std::size_t>(m_count);
    m_topStart.assign(rows + 1, 0);
    for (TopEntry const& e : m_topEntries)
        ++m_topStart[static_cast<std::size_t>(e.row - m_first) + 1];
    for (std::size_t r = 0; r < rows; ++r)
        m_topStart[r + 1] += m_topStart[r];
    m_tops.resize(m_topEntries.size());
    std::vector<int> fill(m_topStart.begin(), m_topStart.end() - 1);
    for (TopEntry const& e : m_topEntries)
        m_tops[static_cast<std::size_t>(fill[static_cast<std::size_t>(e.row - m_first)]++)] = e.x;
    for (std::size_t r = 0; r < rows; ++r)
        std::sort(m_tops.begin() + m_topStart[r], m_tops.begin() + m_topStart[r + 1]);

    m_segmentStart.assign(rows + 1, 0);
    for (SegmentEntry const& e : m_segmentEntries)
        ++m_segmentStart[static_cast<std::size_t>(e.row - m_first) + 1];
    for (std::size_t r = 0; r < rows; ++r)
        m_segmentStart[r + 1] += m_segmentStart[r];
    m_segments.resize(m_segmentEntries.size());
    fill.assign(m_segmentStart.begin(), m_segmentStart.end() - 1);
    for (SegmentEntry const& e : m_segmentEntries)
        m_segments[static_cast<std::size_t>(fill[static_cast<std::size_t>(e.row - m_first)]++)] = e.segment;

    m_topEntries.clear();
    m_topEntries.shrink_to_fit();
    m_segmentEntries.clear();
    m_segmentEntries.shrink_to_fit();
}

SR_ScanLine SR_ScanLineContainer::GetScanLine(int row, SR_PartialSegmentInfo const* infos) const
{
    std::size_t const r = static_cast<std::size_t>(row - m_first);
    return SR_ScanLine(row, m_tops.data() + m_topStart[r], m_topStart[r + 1] - m_topStart[r],
                       m_segments.data() + m_segmentStart[r], m_segmentStart[r + 1] - m_segmentStart[r],
                       infos);
}
