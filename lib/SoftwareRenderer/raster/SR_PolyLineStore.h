#pragma once
// The prepared rows of polylines (and the spans of aliased fills), stored
// flat: each polyline appends its
// pieces (a segment with its cap or join), and each piece its rows'
// crossings and edge pieces, walked a row at a time over all the piece's
// edges so that they land in place. A renderer keeps one store and clears
// it before each image, so preparing a frame's polylines reuses the memory
// of the last frame instead of allocating per segment.

#include "SR_EdgeScan.h"
#include "SR_MaskLine.h"
#include "SR_PartialSegment.h"
#include "SR_Point.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

// A growing array of plain entries that makes room for a known most first
// and is then written through a pointer: a piece's rows land without a
// capacity check and a reload of the array's ends for every entry.
template <class T> class SR_PolyLineBuffer
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    SR_PolyLineBuffer() = default;
    SR_PolyLineBuffer(SR_PolyLineBuffer const&) = delete;
    SR_PolyLineBuffer& operator=(SR_PolyLineBuffer const&) = delete;
    ~SR_PolyLineBuffer() { std::free(m_data); }

    std::size_t size() const { return m_size; }
    T* data() { return m_data; }
    T const* data() const { return m_data; }
    T& operator[](std::size_t i) { return m_data[i]; }
    T const& operator[](std::size_t i) const { return m_data[i]; }
    // Keeps the capacity.
    void clear() { m_size = 0; }

    // Room for count entries past the end, where they are to be written.
    T* Room(std::size_t count)
    {
        if (count > m_capacity - m_size)
            Grow(m_size + count);
        return m_data + m_size;
    }
    // The entries written up to end (inside the room) join the array.
    void SetEnd(T const* end) { m_size = std::size_t(end - m_data); }

private:
    // Plain entries may move with realloc, which moves large arrays by
    // remapping their pages rather than copying them.
    void Grow(std::size_t wanted)
    {
        std::size_t const capacity = std::max({wanted, 2 * m_capacity, std::size_t(256)});
        void* const data = std::realloc(m_data, capacity * sizeof(T));
        if (!data)
            throw std::bad_alloc();
        m_data = static_cast<T*>(data);
        m_capacity = capacity;
    }

    T* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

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
        rowRangeStarts.clear();
        rowSpans.clear();
    }

    // Where a row's crossings and edge pieces start; the next row's (or
    // the piece's closing entry) ends them. Their leftmost and rightmost x
    // come with them, so that a row behind opaque pixels is passed over
    // without reading its crossings and pieces.
    struct RowStart
    {
        std::uint32_t top;
        std::uint32_t segment;
        float left;
        float right;
    };
    // A prepared piece: rows [first, first + rowCount), row r's start at
    // rowStarts[rowBase + r], rowCount + 1 entries in all.
    struct Piece
    {
        int first;
        int rowCount;
        std::ptrdiff_t rowBase;
    };
    SR_PolyLineBuffer<float> tops; // ascending within each row of a piece
    SR_PolyLineBuffer<SR_PartialSegment> segments;
    SR_PolyLineBuffer<RowStart> rowStarts;
    std::vector<Piece> pieces;
    std::vector<SR_PartialSegmentInfo> infos;
    // Which of a polyline's pieces reach each of its rows: a row's bits
    // (words of 64 pieces each, the polyline's first piece in the lowest
    // bit) follow the row before's.
    std::vector<std::uint64_t> rowPieces;
    // Without edge pieces, each row of a polyline as the sample columns of
    // its pieces' spans, in the pieces' order: aliased rows read them in
    // one run instead of visiting the pieces' rows one by one. A polyline's
    // rows follow each other, so that a row's ranges end where the next
    // row's start (its last row's end follows it).
    std::vector<SR_ShortColumnRange> rowRanges;
    std::vector<std::uint32_t> rowRangeStarts;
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
    // And the ends of its rows' ranges while they are laid out.
    std::vector<std::uint32_t> rowRangeEnds;

    // Outlines shaded from their spans alone keep no crossings: a piece's
    // crossings are sorted row by row in scratch (where each row starts), and
    // its rows' spans go to the polyline's list, to be laid out by row.
    struct RowSpan
    {
        int row;
        SR_ShortColumnRange columns;
    };
    std::vector<RowSpan> rowSpans;
    std::vector<float> pieceTops;
    std::vector<std::uint32_t> pieceRowStarts;
    std::vector<SR_AliasedEdgeRows> aliasedEdges;
};

// Where Prepare laid out an object's rows' column ranges: indices into its
// store, which stay right as later objects grow the store's arrays. No store
// when none were laid out.
struct SR_StoredRowRanges
{
    SR_PolyLineStore* store = nullptr;
    std::size_t start = 0; // the first row's entry in rowRangeStarts
    int firstRow = 0;
    int rowCount = 0;
    int width = 0; // the width they were clipped to

    // The ranges of row, none off the object's rows; the store is set.
    std::span<SR_ShortColumnRange> At(int row) const
    {
        int const r = row - firstRow;
        if (r < 0 || r >= rowCount)
            return {};
        std::uint32_t const* const starts = store->rowRangeStarts.data() + start;
        std::uint32_t const begin = starts[r], end = starts[r + 1];
        SR_ShortColumnRange* const all = store->rowRanges.data();
        // Rows come in order, between them every other object's: the lines
        // of the rows a few ahead are asked for now, so that they are at
        // hand then.
        __builtin_prefetch(starts + std::min(r + 16, rowCount));
        __builtin_prefetch(all + std::min(std::size_t(end) + 16, store->rowRanges.size()));
        return {all + begin, end - begin};
    }
};
