#pragma once
// The prepared rows of polylines, stored flat: each polyline appends its
// pieces (a segment with its cap or join), and each piece its rows'
// crossings and edge pieces, walked a row at a time over all the piece's
// edges so that they land in place. A renderer keeps one store and clears
// it before each image, so preparing a frame's polylines reuses the memory
// of the last frame instead of allocating per segment.

#include "SR_EdgeScan.h"
#include "SR_MaskLine.h"
#include "SR_PartialSegment.h"
#include "SR_Point.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct SR_PolyLineStore
{
    // Keeps the capacity.
    void Clear()
    {
        tops.clear();
        segments.clear();
        rowStarts.clear();
        pieces.clear();
        rowPieces.clear();
        infos.clear();
        outlinePoints.clear();
        outlineStarts.clear();
        rowRanges.clear();
        rowRangeSpans.clear();
    }

    // Where a row's crossings and edge pieces start; the next row's (or
    // the piece's closing entry) ends them.
    struct RowStart
    {
        std::uint32_t top;
        std::uint32_t segment;
    };
    // A prepared piece: rows [first, first + rowCount), row r's start at
    // rowStarts[rowBase + r], rowCount + 1 entries in all.
    struct Piece
    {
        int first;
        int rowCount;
        std::ptrdiff_t rowBase;
    };
    std::vector<float> tops; // ascending within each row of a piece
    std::vector<SR_PartialSegment> segments;
    std::vector<RowStart> rowStarts;
    std::vector<Piece> pieces;
    std::vector<SR_PartialSegmentInfo> infos;
    // Which of a polyline's pieces reach each of its rows: a row's bits
    // (words of 64 pieces each, the polyline's first piece in the lowest
    // bit) follow the row before's.
    std::vector<std::uint64_t> rowPieces;
    // Without edge pieces, each row of a polyline as the sample columns of
    // its pieces' spans, in the pieces' order: aliased rows read them in
    // one run instead of visiting the pieces' rows one by one.
    struct RangeSpan
    {
        std::uint32_t begin;
        std::uint32_t end;
    };
    std::vector<SR_ColumnRange> rowRanges;
    std::vector<RangeSpan> rowRangeSpans;
    // Each prepared piece's closed outline.
    std::vector<SR_Point> outlinePoints;
    std::vector<std::size_t> outlineStarts;

    // Scratch of one piece's walk: its edges, each with its line's index in
    // infos once one of its pieces needs it.
    struct Edge
    {
        int first; // its rows, first to first + span
        unsigned span;
        int info;
        SR_EdgeRows rows;
    };
    std::vector<Edge> edges;
    std::vector<SR_Point> outline;
};
