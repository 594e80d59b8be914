#pragma once
// The prepared rows of polylines, stored flat: each polyline appends its
// crossings and edge pieces, grouped by row and within a row by piece (a
// segment with its cap or join). A renderer keeps one store and clears it
// before each image, so preparing a frame's polylines reuses the memory of
// the last frame instead of allocating per segment.

#include "SR_PartialSegment.h"
#include "SR_Point.h"

#include <cstddef>
#include <vector>

struct SR_PolyLineStore
{
    // Keeps the capacity.
    void Clear()
    {
        tops.clear();
        topPieces.clear();
        topStarts.clear();
        segments.clear();
        segmentPieces.clear();
        segmentStarts.clear();
        infos.clear();
        outlinePoints.clear();
        outlineStarts.clear();
    }

    // Prepared rows: a polyline's rows own count + 1 offsets into the tops
    // and into the segments; each entry names its piece.
    std::vector<float> tops;
    std::vector<int> topPieces;
    std::vector<std::size_t> topStarts;
    std::vector<SR_PartialSegment> segments;
    std::vector<int> segmentPieces;
    std::vector<std::size_t> segmentStarts;
    std::vector<SR_PartialSegmentInfo> infos;
    // Each prepared piece's closed outline.
    std::vector<SR_Point> outlinePoints;
    std::vector<std::size_t> outlineStarts;

    // Scratch of one polyline's walk, before grouping by row.
    struct TopEntry
    {
        int row;
        int piece;
        float x;
    };
    struct SegmentEntry
    {
        int row;
        int piece;
        SR_PartialSegment segment;
    };
    std::vector<TopEntry> topEntries;
    std::vector<SegmentEntry> segmentEntries;
    std::vector<SR_Point> outline;
    std::vector<std::size_t> counts;
};
