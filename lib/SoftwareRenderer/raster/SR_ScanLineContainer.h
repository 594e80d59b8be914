#pragma once
// The scan lines of rows [first, first + count) of one polygon, stored flat:
// crossings and edge pieces are gathered while the outline is walked, then
// grouped by row once, so a polygon costs a few allocations, not two a row.

#include "SR_ScanLine.h"

#include <vector>

class SR_ScanLineContainer
{
public:
    SR_ScanLineContainer(int first, int count);

    int GetFirst() const { return m_first; }
    int GetCount() const { return m_count; }
    // One past the last row.
    int GetEnd() const { return m_first + m_count; }

    void AddTopIntersection(int row, float x) { m_topEntries.push_back({row, x}); }
    void AddPartialSegment(int row, float x0, float x1, int info)
    {
        m_segmentEntries.push_back({row, SR_PartialSegment{x0, x1, info}});
    }
    // Room for what an outline walk will add.
    void Reserve(std::size_t tops, std::size_t segments);
    // Groups what was added by row, crossings in ascending order.
    void Finish();

    SR_ScanLine GetScanLine(int row, SR_PartialSegmentInfo const* infos) const;

private:
    struct TopEntry
    {
        int row;
        float x;
    };
    struct SegmentEntry
    {
        int row;
        SR_PartialSegment segment;
    };

    int m_first;
    int m_count;
    std::vector<TopEntry> m_topEntries;
    std::vector<SegmentEntry> m_segmentEntries;
    std::vector<float> m_tops;
    std::vector<int> m_topStart; // count + 1 offsets
    std::vector<SR_PartialSegment> m_segments;
    std::vector<int> m_segmentStart;
};
