#include "SR_PolyLine.h"

#include "SR_EdgeScan.h"
#include "SR_HemicycleGenerator.h"
#include "SR_MaskLine.h"
#include "SR_Sampling.h"
#include "SR_ScanLine.h"

#include <algorithm>
#include <climits>
#include <cmath>

SR_PolyLine::SR_PolyLine(float halfWidth, SR_Shader* shader) : SR_ShadedObject(shader), m_halfWidth(halfWidth)
{
}

SR_PolyLine::~SR_PolyLine() = default;

void SR_PolyLine::Add(SR_Point const& p)
{
    m_points.push_back(p);
    SetVerticalLimits(p.y - m_halfWidth, p.y + m_halfWidth);
}

bool SR_PolyLine::IsVisible(SR_Point const& p0, SR_Point const& p1, int width, int height) const
{
    float const w = m_halfWidth;
    float const left = -w, right = float(width) + w, top = -w, bottom = float(height) + w;
    auto const inside = [&](SR_Point const& p) {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    };
    if (inside(p0) || inside(p1))
        return true;
    if ((p0.x < left && p1.x < left) || (p0.x > right && p1.x > right) || (p0.y < top && p1.y < top) ||
        (p0.y > bottom && p1.y > bottom))
        return false;
    if (p0.x == p1.x || p0.y == p1.y)
        return true;
    float const m = (p1.y - p0.y) / (p1.x - p0.x);
    auto const yAt = [&](float x) { return p0.y + m * (x - p0.x); };
    auto const xAt = [&](float y) { return p0.x + (y - p0.y) / m; };
    for (float x : {left, right}) {
        float const y = yAt(x);
        if (y >= top && y <= bottom)
            return true;
    }
    for (float y : {top, bottom}) {
        float const x = xAt(y);
        if (x >= left && x <= right)
            return true;
    }
    return false;
}

void SR_PolyLine::MakePiece(std::size_t i, SR_HemicycleGenerator const& arcs,
                            std::vector<SR_Point>& outline) const
{
    outline.clear();
    SR_Point const& p0 = m_points[i];
    SR_Point const& p1 = m_points[i + 1];
    SR_Vector d(p1 - p0);
    if (d.Length() == 0.0f)
        return;
    d.Normalize();
    SR_Vector const n = SR_Vector(-d.y, d.x) * m_halfWidth;
    SR_Vector const minusN = n * -1.0f;
    auto const add = [&](SR_Point const& p) { outline.push_back(p); };
    bool const firstSegment = i == 0;
    bool const lastSegment = i + 2 == m_points.size();
    if (firstSegment)
        arcs.FillCircleSection(p0, n, minusN, add);
    add(p0 - n);
    add(p1 - n);
    if (lastSegment) {
        arcs.FillCircleSection(p1, minusN, n, add);
    } else {
        SR_Vector d2(m_points[i + 2] - p1);
        d2.Normalize();
        SR_Vector const n2 = SR_Vector(-d2.y, d2.x) * m_halfWidth;
        // The outer side of the turn gets the round join.
        if (d.x * d2.y - d.y * d2.x > 0.0f) {
            arcs.FillCircleSection(p1, minusN, n2 * -1.0f, add);
            add(p1 - n2);
        } else {
            add(p1 + n2);
            arcs.FillCircleSection(p1, n2, n, add);
        }
    }
    add(p1 + n);
    add(p0 + n);
}

namespace {

// Without edge pieces, each edge walked on its own down its rows: every row
// from its first top crossing to its last gets exactly one crossing, so
// counting them gives each row its place, and an edge's crossings land
// there without every row asking every edge of the outline whether it
// reaches it. A row's sorted crossings are what the walk row by row gave.
void SR_AddAliasedPieceRows(SR_PolyLineStore& store, int first, int end, float* topAt,
                            SR_PolyLineStore::RowStart* rowAt)
{
    std::vector<SR_PolyLineStore::Edge> const& edges = store.edges;
    float* const tops = store.tops.data();
    std::uint32_t const segment = std::uint32_t(store.segments.size());
    std::size_t const rowCount = std::size_t(end - first);
    SR_PolyLineStore::RowStart* const rows = rowAt;
    for (std::size_t i = 0; i < rowCount; ++i)
        rows[i] = {0, segment, INFINITY, -INFINITY};
    for (SR_PolyLineStore::Edge const& edge : edges) {
        SR_PolyLineStore::RowStart* at = rows + (edge.first - first);
        for (unsigned k = 0; k <= edge.span; ++k)
            ++at[k].top;
    }
    // Each row's end first; its crossings are written downwards from there,
    // leaving its start.
    std::uint32_t next = std::uint32_t(topAt - tops);
    for (std::size_t i = 0; i < rowCount; ++i) {
        next += rows[i].top;
        rows[i].top = next;
    }
    rows[rowCount] = {next, segment, 0.0f, 0.0f};
    for (SR_PolyLineStore::Edge const& edge : edges) {
        SR_PolyLineStore::RowStart* at = rows + (edge.first - first);
        for (int r = edge.first; r <= edge.first + int(edge.span); ++r, ++at)
            tops[--at->top] = edge.rows.TopAt(r);
    }
    for (std::size_t i = 0; i < rowCount; ++i) {
        float* const rowTops = tops + rows[i].top;
        std::ptrdiff_t const count = std::ptrdiff_t(rows[i + 1].top - rows[i].top);
        if (count == 0)
            continue;
        // Most pieces cross a row twice: one comparison orders them.
        if (count == 2) {
            if (rowTops[1] < rowTops[0])
                std::swap(rowTops[0], rowTops[1]);
        } else if (count > 2) {
            std::sort(rowTops, rowTops + count);
        }
        rows[i].left = rowTops[0];
        rows[i].right = rowTops[count - 1];
    }
    store.tops.SetEnd(tops + next);
    store.rowStarts.SetEnd(rows + rowCount + 1);
}

// The rows of one piece whose closed outline is outline, into the store:
// each row's crossings (in ascending order) and edge pieces come from all
// the edges reaching it, in the outline's order. Only the rows some edge
// has something for are kept; a piece with none keeps no row at top.
void SR_AddPieceRows(SR_PolyLineStore& store, std::vector<SR_Point> const& outline, int top, int height,
                     int width, SR_Options const& options)
{
    std::vector<SR_PolyLineStore::Edge>& edges = store.edges;
    edges.clear();
    int first = INT_MAX, end = INT_MIN;
    // An edge has at most one crossing and one piece in each of its rows.
    std::size_t most = 0;
    std::size_t const n = outline.size();
    for (std::size_t k = 0; k < n; ++k) {
        SR_EdgeRows rows;
        if (!rows.Set(outline[k], outline[k + 1 == n ? 0 : k + 1], height, SR_EdgeRows::CrossingLine(options),
                      options.antialiasEdges))
            continue;
        // Without edge pieces, only the rows of top crossings matter.
        int const from = options.antialiasEdges ? rows.First() : rows.FirstTop();
        if (from > rows.Last())
            continue;
        edges.push_back({from, static_cast<unsigned>(rows.Last() - from), -1, rows});
        most += std::size_t(rows.Last() - from) + 1;
        first = std::min(first, from);
        end = std::max(end, rows.Last() + 1);
    }
    if (edges.empty())
        first = end = top;
    store.pieces.push_back({first, end - first, std::ptrdiff_t(store.rowStarts.size()) - first});
    float* topAt = store.tops.Room(most);
    float const* const tops = store.tops.data();
    SR_PartialSegment* segmentAt = store.segments.Room(options.antialiasEdges ? most : 0);
    SR_PartialSegment const* const segments = store.segments.data();
    SR_PolyLineStore::RowStart* rowAt = store.rowStarts.Room(std::size_t(end - first) + 1);
    if (!options.antialiasEdges) {
        SR_AddAliasedPieceRows(store, first, end, topAt, rowAt);
        return;
    }
    for (int r = first; r < end; ++r) {
        float* const rowTops = topAt;
        SR_PartialSegment const* const rowSegments = segmentAt;
        float left = INFINITY, right = -INFINITY;
        for (SR_PolyLineStore::Edge& edge : edges) {
            if (static_cast<unsigned>(r - edge.first) > edge.span)
                continue;
            edge.rows.Row(
                r, width, options,
                [&](int, float x) {
                    *topAt++ = x;
                    left = std::min(left, x);
                    right = std::max(right, x);
                },
                [&](int, float x0, float x1) {
                    if (edge.info < 0) {
                        edge.info = static_cast<int>(store.infos.size());
                        store.infos.push_back(edge.rows.Info());
                    }
                    *segmentAt++ = SR_PartialSegment{x0, x1, edge.info};
                    left = std::min(left, x0);
                    right = std::max(right, x1);
                });
        }
        *rowAt++ = {std::uint32_t(rowTops - tops), std::uint32_t(rowSegments - segments), left, right};
        // Most pieces cross a row twice: one comparison orders them.
        std::ptrdiff_t const count = topAt - rowTops;
        if (count == 2) {
            if (rowTops[1] < rowTops[0])
                std::swap(rowTops[0], rowTops[1]);
        } else if (count > 2) {
            std::sort(rowTops, topAt);
        }
    }
    *rowAt++ = {std::uint32_t(topAt - tops), std::uint32_t(segmentAt - segments), 0.0f, 0.0f};
    store.tops.SetEnd(topAt);
    store.segments.SetEnd(segmentAt);
    store.rowStarts.SetEnd(rowAt);
}

// Without edge pieces, the spans of one piece's rows (first to end - 1, the
// rows of its outline) straight from its edges' crossings, appended to the
// store's row spans: sorted, a row's crossings pair up into spans (a row
// whose crossings do not pair up adds none), as the stored rows and ranges
// give them. Rows hold up to four crossings in place; a piece with more in
// a row (short segments of wide strokes fold over) is counted first, so
// that every edge writes its own where they go.
void SR_AddPieceSpans(SR_PolyLineStore& store, std::vector<SR_Point> const& outline, int first, int end,
                      int height, int width)
{
    constexpr std::uint32_t kInPlace = 4;
    std::size_t const rowCount = std::size_t(end - first);
    std::vector<std::uint32_t>& counts = store.pieceRowStarts;
    counts.assign(rowCount + 1, 0);
    std::vector<float>& tops = store.pieceTops;
    tops.resize(rowCount * kInPlace);
    std::vector<SR_AliasedEdgeRows>& edges = store.aliasedEdges;
    edges.clear();
    std::size_t const n = outline.size();
    bool crowded = false;
    for (std::size_t k = 0; k < n; ++k) {
        SR_AliasedEdgeRows edge;
        if (!edge.Set(outline[k], outline[k + 1 == n ? 0 : k + 1], height))
            continue;
        edges.push_back(edge);
        for (int r = edge.firstTop; r <= edge.last; ++r) {
            std::uint32_t& count = counts[std::size_t(r - first)];
            if (count < kInPlace)
                tops[std::size_t(r - first) * kInPlace + count] = edge.TopAt(r);
            else
                crowded = true;
            ++count;
        }
    }
    if (crowded) {
        // Each row's end first; its crossings are written downwards from
        // there, leaving its start.
        std::uint32_t next = 0;
        for (std::size_t i = 0; i < rowCount; ++i) {
            next += counts[i];
            counts[i] = next;
        }
        counts[rowCount] = next;
        tops.resize(next);
        for (SR_AliasedEdgeRows const& edge : edges)
            for (int r = edge.firstTop; r <= edge.last; ++r)
                tops[--counts[std::size_t(r - first)]] = edge.TopAt(r);
    }
    for (std::size_t i = 0; i < rowCount; ++i) {
        std::uint32_t const count = crowded ? counts[i + 1] - counts[i] : counts[i];
        if (count == 0 || count % 2 != 0)
            continue;
        float* const rowTops = tops.data() + (crowded ? counts[i] : i * kInPlace);
        // Most pieces cross a row twice: one comparison orders them.
        if (count == 2) {
            if (rowTops[1] < rowTops[0])
                std::swap(rowTops[0], rowTops[1]);
        } else {
            std::sort(rowTops, rowTops + count);
        }
        for (std::uint32_t t = 0; t < count; t += 2) {
            SR_SpanColumns columns;
            if (columns.Set(rowTops[t], rowTops[t + 1], width))
                store.rowSpans.push_back(
                    {first + int(i), {std::uint16_t(columns.Begin()), std::uint16_t(columns.End())}});
        }
    }
}

} // namespace

bool SR_PolyLine::Prepare(int height, int width, SR_Options const& options)
{
    m_rowRanges = {};
    m_pieceCount = 0;
    m_rowCount = 0;
    m_store = options.polyLineStore;
    if (!m_store) {
        if (!m_ownStore)
            m_ownStore = std::make_unique<SR_PolyLineStore>();
        m_ownStore->Clear();
        m_store = m_ownStore.get();
    }
    m_spansOnly = false;
    if (options.spansOnly && !options.antialiasEdges &&
        std::int64_t(width) * 16 <= SR_ShortColumnRange::kMostColumns)
        return PrepareSpans(height, width);
    SR_PolyLineStore& store = *m_store;
    m_outlineStart = store.outlineStarts.size();
    m_pieceStart = store.pieces.size();
    std::size_t const segmentsBefore = store.segments.size();
    int first = INT_MAX, end = INT_MIN;
    std::vector<SR_Point>& outline = store.outline;
    // One half width: the steps of every cap and join are the same.
    SR_HemicycleGenerator const arcs(m_halfWidth);
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
        int pieceFirst = 0, pieceEnd = 0;
        if (!MakeVisiblePiece(i, arcs, width, height, outline, pieceFirst, pieceEnd))
            continue;
        first = std::min(first, pieceFirst);
        end = std::max(end, pieceEnd);
        ++m_pieceCount;
        store.outlineStarts.push_back(store.outlinePoints.size());
        store.outlinePoints.insert(store.outlinePoints.end(), outline.begin(), outline.end());
        SR_AddPieceRows(store, outline, pieceFirst, height, width, options);
    }
    store.outlineStarts.push_back(store.outlinePoints.size());
    if (m_pieceCount == 0)
        return false;
    m_firstRow = first;
    m_rowCount = end - first;
    m_hasSegments = store.segments.size() != segmentsBefore;
    // Each row's pieces marked, for the rows to find them without a search.
    m_pieceWords = (std::size_t(m_pieceCount) + 63) / 64;
    m_rowPieceStart = store.rowPieces.size();
    store.rowPieces.resize(m_rowPieceStart + std::size_t(m_rowCount) * m_pieceWords);
    std::uint64_t* const bits = store.rowPieces.data() + m_rowPieceStart;
    for (std::size_t j = 0; j < std::size_t(m_pieceCount); ++j) {
        SR_PolyLineStore::Piece const& piece = store.pieces[m_pieceStart + j];
        std::uint64_t* word = bits + std::size_t(piece.first - first) * m_pieceWords + j / 64;
        for (int i = 0; i < piece.rowCount; ++i, word += m_pieceWords)
            *word |= std::uint64_t(1) << (j % 64);
    }
    if (!options.antialiasEdges && !m_hasSegments &&
        std::int64_t(width) * 16 <= SR_ShortColumnRange::kMostColumns)
        AddRowRanges(width);
    return true;
}

bool SR_PolyLine::MakeVisiblePiece(std::size_t i, SR_HemicycleGenerator const& arcs, int width, int height,
                                   std::vector<SR_Point>& outline, int& pieceFirst, int& pieceEnd) const
{
    if (!IsVisible(m_points[i], m_points[i + 1], width, height))
        return false;
    MakePiece(i, arcs, outline);
    if (outline.empty())
        return false;
    float minY = outline.front().y, maxY = minY;
    for (SR_Point const& p : outline) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // A closed outline: a repeated first point goes.
    if (outline.back() == outline.front())
        outline.pop_back();
    int const top = static_cast<int>(std::floor(minY));
    int const bottom = static_cast<int>(std::floor(maxY));
    if (top >= height || bottom + 1 < 0)
        return false;
    pieceFirst = std::max(top, 0);
    pieceEnd = std::min(height, bottom + 1);
    return pieceEnd > pieceFirst;
}

bool SR_PolyLine::PrepareSpans(int height, int width)
{
    SR_PolyLineStore& store = *m_store;
    store.rowSpans.clear();
    int first = INT_MAX, end = INT_MIN;
    std::vector<SR_Point>& outline = store.outline;
    SR_HemicycleGenerator const arcs(m_halfWidth);
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
        int pieceFirst = 0, pieceEnd = 0;
        if (!MakeVisiblePiece(i, arcs, width, height, outline, pieceFirst, pieceEnd))
            continue;
        first = std::min(first, pieceFirst);
        end = std::max(end, pieceEnd);
        ++m_pieceCount;
        SR_AddPieceSpans(store, outline, pieceFirst, pieceEnd, height, width);
    }
    if (m_pieceCount == 0)
        return false;
    m_firstRow = first;
    m_rowCount = end - first;
    m_hasSegments = false;
    m_spansOnly = true;
    LayOutRowSpans(width);
    return true;
}

void SR_PolyLine::LayOutRowSpans(int width)
{
    SR_PolyLineStore& store = *m_store;
    std::size_t const rowStart = store.rowRangeStarts.size();
    store.rowRangeStarts.resize(rowStart + std::size_t(m_rowCount) + 1, 0);
    std::uint32_t* const starts = store.rowRangeStarts.data() + rowStart;
    for (SR_PolyLineStore::RowSpan const& span : store.rowSpans)
        ++starts[span.row - m_firstRow + 1];
    starts[0] = std::uint32_t(store.rowRanges.size());
    for (int r = 0; r < m_rowCount; ++r)
        starts[r + 1] += starts[r];
    store.rowRanges.resize(starts[m_rowCount]);
    SR_ShortColumnRange* const ranges = store.rowRanges.data();
    // Each row's end as it is filled; a row's spans keep the pieces' order.
    std::vector<std::uint32_t>& ends = store.rowRangeEnds;
    ends.assign(starts, starts + m_rowCount);
    for (SR_PolyLineStore::RowSpan const& span : store.rowSpans)
        ranges[ends[std::size_t(span.row - m_firstRow)]++] = span.columns;
    m_rowRanges = {m_store, rowStart, m_firstRow, m_rowCount, width};
}

void SR_PolyLine::AddRowRanges(int width)
{
    SR_PolyLineStore& store = *m_store;
    std::size_t const rowStart = store.rowRangeStarts.size();
    store.rowRangeStarts.resize(rowStart + std::size_t(m_rowCount) + 1, 0);
    std::uint32_t* const starts = store.rowRangeStarts.data() + rowStart;
    SR_PolyLineStore::Piece const* const pieces = store.pieces.data() + m_pieceStart;
    SR_PolyLineStore::RowStart const* const rows = store.rowStarts.data();
    // Room for every pair of crossings of a row (a piece whose crossings do
    // not pair up adds no span), counted into the next row's start; then
    // the spans on the canvas written from each row's start on.
    for (int j = 0; j < m_pieceCount; ++j) {
        SR_PolyLineStore::Piece const& piece = pieces[j];
        SR_PolyLineStore::RowStart const* at = rows + (piece.rowBase + piece.first);
        std::uint32_t* room = starts + (piece.first - m_firstRow) + 1;
        for (int i = 0; i < piece.rowCount; ++i, ++at, ++room) {
            std::uint32_t const count = at[1].top - at[0].top;
            if (count % 2 == 0)
                *room += count / 2;
        }
    }
    std::uint32_t const first = std::uint32_t(store.rowRanges.size());
    starts[0] = first;
    for (int r = 0; r < m_rowCount; ++r)
        starts[r + 1] += starts[r];
    store.rowRanges.resize(starts[m_rowCount]);
    SR_ShortColumnRange* const ranges = store.rowRanges.data();
    float const* const tops = store.tops.data();
    // Each row's end as it is filled, in the room of the next row's start.
    std::vector<std::uint32_t>& ends = store.rowRangeEnds;
    ends.assign(starts, starts + m_rowCount);
    for (int j = 0; j < m_pieceCount; ++j) {
        SR_PolyLineStore::Piece const& piece = pieces[j];
        SR_PolyLineStore::RowStart const* at = rows + (piece.rowBase + piece.first);
        std::uint32_t* end = ends.data() + (piece.first - m_firstRow);
        for (int i = 0; i < piece.rowCount; ++i, ++at, ++end) {
            if ((at[1].top - at[0].top) % 2 != 0)
                continue;
            for (std::uint32_t t = at[0].top; t < at[1].top; t += 2) {
                SR_SpanColumns columns;
                if (columns.Set(tops[t], tops[t + 1], width))
                    ranges[(*end)++] = {std::uint16_t(columns.Begin()), std::uint16_t(columns.End())};
            }
        }
    }
    // Spans off the canvas leave room unused: the rows close up.
    std::uint32_t at = first;
    for (int r = 0; r < m_rowCount; ++r) {
        std::uint32_t const from = starts[r];
        starts[r] = at;
        for (std::uint32_t k = from; k < ends[std::size_t(r)]; ++k)
            ranges[at++] = ranges[k];
    }
    starts[m_rowCount] = at;
    store.rowRanges.resize(at);
    m_rowRanges = {m_store, rowStart, m_firstRow, m_rowCount, width};
}

void SR_PolyLine::UnPrepare()
{
    m_rowRanges = {};
    m_spansOnly = false;
    m_pieceCount = 0;
    m_rowCount = 0;
    m_store = nullptr;
    m_ownStore.reset();
}

std::span<SR_Point const> SR_PolyLine::GetPieceOutline(int piece) const
{
    if (!m_store || m_spansOnly || piece < 0 || piece >= m_pieceCount)
        return {};
    std::size_t const at = m_store->outlineStarts[m_outlineStart + std::size_t(piece)];
    std::size_t const next = m_store->outlineStarts[m_outlineStart + std::size_t(piece) + 1];
    return {m_store->outlinePoints.data() + at, next - at};
}

template <class Visit> void SR_PolyLine::ForEachPieceRow(int r, Visit&& visit) const
{
    SR_PolyLineStore const& store = *m_store;
    // Kept in locals: the visits may write memory the compiler cannot tell
    // apart from the store's.
    std::uint64_t const* const words =
        store.rowPieces.data() + m_rowPieceStart + std::size_t(r) * m_pieceWords;
    SR_PolyLineStore::Piece const* const pieces = store.pieces.data() + m_pieceStart;
    SR_PolyLineStore::RowStart const* const rows = store.rowStarts.data();
    std::ptrdiff_t const row = m_firstRow + r;
    std::size_t const wordCount = m_pieceWords;
    for (std::size_t w = 0; w < wordCount; ++w)
        for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
            SR_PolyLineStore::RowStart const* at =
                rows + (pieces[w * 64 + std::size_t(__builtin_ctzll(bits))].rowBase + row);
            if (!visit(at[0], at[1]))
                return;
        }
}

void SR_PolyLine::CalcCoverage(SR_MaskLine& line, SR_Sampling& sampling) const
{
    int const row = sampling.GetRow();
    int const r = row - m_firstRow;
    if (!m_store || r < 0 || r >= m_rowCount)
        return;
    if (m_spansOnly) {
        // Only the spans were kept: their columns in every sample row,
        // clipped as a piece's coverage is.
        SR_ScanLine::AddSpanCoverage(line, m_rowRanges.At(row), sampling);
        return;
    }
    SR_PolyLineStore const& store = *m_store;
    // Each piece reaching the row is covered on its own (even-odd) and
    // united into the line, in the pieces' order.
    ForEachPieceRow(r, [&](SR_PolyLineStore::RowStart const& at, SR_PolyLineStore::RowStart const& next) {
        // A piece with nothing in the row is no part of it.
        if (at.top == next.top && at.segment == next.segment)
            return true;
        if (SR_ScanLine::IsHidden(at.left, at.right, sampling))
            return true;
        SR_ScanLine const scan(row, store.tops.data() + at.top, int(next.top - at.top),
                               store.segments.data() + at.segment, int(next.segment - at.segment),
                               store.infos.data());
        scan.Shade(line, &sampling);
        return true;
    });
}

bool SR_PolyLine::GetStoredColumnRanges(int row, int width, std::span<SR_ShortColumnRange>& ranges) const
{
    if (!m_store || !m_rowRanges.store || width != m_rowRanges.width)
        return false;
    ranges = m_rowRanges.At(row);
    return true;
}

bool SR_PolyLine::AddColumnRanges(int row, int width, std::vector<SR_ColumnRange>& ranges) const
{
    int const r = row - m_firstRow;
    if (!m_store || r < 0 || r >= m_rowCount)
        return true;
    SR_PolyLineStore const& store = *m_store;
    if (std::span<SR_ShortColumnRange> stored; GetStoredColumnRanges(row, width, stored)) {
        for (SR_ShortColumnRange const& range : stored)
            ranges.push_back({range.begin, range.end});
        return true;
    }
    // Spans kept for another width are of no use, nor anything else.
    if (m_spansOnly)
        return true;
    // Edge pieces refine the row: no ranges at all.
    bool refined = false;
    if (m_hasSegments)
        ForEachPieceRow(r, [&](SR_PolyLineStore::RowStart const& at, SR_PolyLineStore::RowStart const& next) {
            refined = at.segment != next.segment;
            return !refined;
        });
    if (refined)
        return false;
    // Each piece's crossings pair up on their own (a piece whose crossings
    // do not pair up adds no span).
    float const* const tops = store.tops.data();
    ForEachPieceRow(r, [&](SR_PolyLineStore::RowStart const& at, SR_PolyLineStore::RowStart const& next) {
        if ((next.top - at.top) % 2 == 0)
            for (std::size_t t = at.top; t < next.top; t += 2) {
                SR_SpanColumns span;
                if (span.Set(tops[t], tops[t + 1], width))
                    ranges.push_back({span.Begin(), span.End()});
            }
        return true;
    });
    return true;
}
