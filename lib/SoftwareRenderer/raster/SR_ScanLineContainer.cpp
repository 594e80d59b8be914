#include "SR_ScanLineContainer.h"

#include <algorithm>

SR_ScanLineContainer::SR_ScanLineContainer(int first, int count)
    : m_first(first), m_count(count > 0 ? count : 0)
{
}

namespace {

// Groups entries by row (a counting sort): starts receives count + 1 offsets.
template <class Entry, class Value, class Get>
void GroupByRow(std::vector<Entry> const& entries, int first, int count, std::vector<int>& starts,
                std::vector<Value>& values, Get get)
{
    std::size_t const rows = static_cast<std::size_t>(count);
    starts.assign(rows + 1, 0);
    for (Entry const& e : entries)
        ++starts[static_cast<std::size_t>(e.row - first) + 1];
    for (std::size_t r = 0; r < rows; ++r)
        starts[r + 1] += starts[r];
    values.resize(entries.size());
    // Each row's start serves as its cursor, then moves back one row.
    for (Entry const& e : entries)
        values[static_cast<std::size_t>(starts[static_cast<std::size_t>(e.row - first)]++)] = get(e);
    for (std::size_t r = rows; r > 0; --r)
        starts[r] = starts[r - 1];
    starts[0] = 0;
}

} // namespace

void SR_ScanLineContainer::Reserve(std::size_t tops, std::size_t segments)
{
    m_topEntries.reserve(tops);
    m_segmentEntries.reserve(segments);
}

void SR_ScanLineContainer::Finish()
{
    GroupByRow(m_topEntries, m_first, m_count, m_topStart, m_tops, [](TopEntry const& e) { return e.x; });
    for (std::size_t r = 0; r < static_cast<std::size_t>(m_count); ++r)
        if (m_topStart[r + 1] - m_topStart[r] > 1)
            std::sort(m_tops.begin() + m_topStart[r], m_tops.begin() + m_topStart[r + 1]);
    GroupByRow(m_segmentEntries, m_first, m_count, m_segmentStart, m_segments,
               [](SegmentEntry const& e) { return e.segment; });
    m_topEntries = {};
    m_segmentEntries = {};
}

SR_ScanLine SR_ScanLineContainer::GetScanLine(int row, SR_PartialSegmentInfo const* infos) const
{
    std::size_t const r = static_cast<std::size_t>(row - m_first);
    // Rows come in order, between them every other polygon's: the lines of
    // the rows a few ahead are asked for now, so that they are at hand then.
    std::size_t const ahead = std::min(r + 16, static_cast<std::size_t>(m_count));
    __builtin_prefetch(m_topStart.data() + ahead);
    __builtin_prefetch(m_segmentStart.data() + ahead);
    __builtin_prefetch(m_tops.data() + std::min(static_cast<std::size_t>(m_topStart[r]) + 16, m_tops.size()));
    return SR_ScanLine(row, m_tops.data() + m_topStart[r], m_topStart[r + 1] - m_topStart[r],
                       m_segments.data() + m_segmentStart[r], m_segmentStart[r + 1] - m_segmentStart[r],
                       infos);
}
