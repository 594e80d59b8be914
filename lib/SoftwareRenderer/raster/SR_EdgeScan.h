#pragma once
// The walk of one polygon edge over the pixel rows [0, end): its crossings
// with each row's top line, and with antialiased edges the piece of it inside
// each row. Without edge pieces nothing refines the spans inside a row, and
// the crossings are taken on the row's centre line instead: a pixel is then
// covered when its centre is, as in the other renderers (on the top line
// every aliased outline fell up to a pixel above its place). Shared by
// polygons and by the pieces of polylines, so both cut their edges alike.

#include "SR_Options.h"
#include "SR_PartialSegmentInfo.h"
#include "SR_Point.h"
#include "SR_Segment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Edge pieces shorter than this inside a row change no sample worth having.
inline constexpr float kSR_MinEdgePiece = 0.01f;

// One edge's walk split into its rows, so that the edges of an outline can
// be walked a row at a time and still give what SR_ScanEdge gives.
class SR_EdgeRows
{
public:
    // False when the edge reaches no row of [0, end). The crossings lie on
    // each row's top line, or its centre line (0.5) for aliased edges. An
    // edge without pieces needs no step across a row (a division).
    static float CrossingLine(SR_Options const& options) { return options.antialiasEdges ? 0.0f : 0.5f; }
    bool Set(SR_Point const& p0, SR_Point const& p1, int end, float line = 0.0f, bool pieces = true)
    {
        m_minY = std::min(p0.y, p1.y);
        float const maxY = std::max(p0.y, p1.y);
        m_maxY = maxY;
        m_line = line;
        if (!(float(end) > m_minY && maxY >= 0.0f))
            return false;
        m_first = m_minY < 0.0f ? 0 : static_cast<int>(m_minY);
        // The last row whose line the edge reaches: every row from
        // FirstTop() to Last() has exactly one crossing of it.
        int const last = static_cast<int>(std::floor(maxY - line));
        m_last = last < end ? last : end - 1;
        m_minX = std::min(p0.x, p1.x);
        m_maxX = std::max(p0.x, p1.x);
        m_direction = p1.x > p0.x ? 1 : -1;
        m_x = p0.x;
        m_slope = 0.0f;
        m_intercept = 0.0f;
        m_rowStep = 0.0f;
        if (p0.x == p1.x) {
            m_kind = kVertical;
        } else if (p0.y == p1.y) {
            m_kind = kHorizontal;
            m_intercept = p0.y;
        } else {
            m_kind = kSloped;
            SR_Segment const segment{p0, p1};
            m_slope = segment.M();
            m_intercept = segment.B(m_slope);
            if (pieces)
                m_rowStep = 1.0f / m_slope;
        }
        return true;
    }
    // The rows to walk: [First(), Last()].
    int First() const { return m_first; }
    int Last() const { return m_last; }
    // The first row whose top line the edge crosses; past Last() when none
    // is.
    int FirstTop() const
    {
        if (m_kind == kHorizontal)
            return m_last + 1;
        return Crosses(m_first) ? m_first : m_first + 1;
    }
    // Where a row's top (or centre) line crosses the edge, for rows from
    // FirstTop() to Last().
    float TopAt(int r) const
    {
        return m_kind == kVertical ? m_x : (float(r) + m_line - m_intercept) / m_slope;
    }
    // The line the edge pieces refer to.
    SR_PartialSegmentInfo Info() const { return {m_direction, m_slope, m_intercept}; }

    // addTop(row, x) for a crossing of row r's top line, addPiece(row, x0,
    // x1) for the edge's piece inside row r.
    template <class AddTop, class AddPiece>
    void Row(int r, int width, SR_Options const& options, AddTop&& addTop, AddPiece&& addPiece) const
    {
        if (m_kind == kVertical) {
            if (Crosses(r))
                addTop(r, m_x);
            return;
        }
        if (m_kind == kHorizontal) {
            if (r == m_first && options.antialiasEdges && float(width) >= m_minX && m_maxX >= 0.0f &&
                m_maxX - m_minX > kSR_MinEdgePiece)
                addPiece(r, m_minX, m_maxX);
            return;
        }
        float const x = TopAt(r);
        if (Crosses(r))
            addTop(r, x);
        if (!options.antialiasEdges)
            return;
        float const x2 = x + m_rowStep;
        float lo = std::min(x, x2), hi = std::max(x, x2);
        if (!(float(width) >= lo && hi > 0.0f && lo != hi))
            return;
        lo = std::max(lo, m_minX);
        hi = std::min(hi, m_maxX);
        if (hi - lo > kSR_MinEdgePiece)
            addPiece(r, lo, hi);
    }

private:
    enum Kind : std::uint8_t { kVertical, kHorizontal, kSloped };

    // Whether row r's crossing line meets the edge: below its top end, at or
    // above its bottom end, so that edges meeting at a point count it once.
    bool Crosses(int r) const
    {
        float const y = float(r) + m_line;
        return y > m_minY && y <= m_maxY;
    }

    float m_minY = 0.0f;
    float m_maxY = 0.0f;
    float m_line = 0.0f;
    float m_minX = 0.0f;
    float m_maxX = 0.0f;
    float m_x = 0.0f;
    float m_slope = 0.0f;
    float m_intercept = 0.0f;
    float m_rowStep = 0.0f; // 1 / m_slope: x across one row
    int m_first = 0;
    int m_last = -1;
    int m_direction = 1;
    Kind m_kind = kSloped;
};

// floor(v) as an int, for v within the range of int.
inline int SR_FloorToInt(float v)
{
    int const t = static_cast<int>(v);
    return float(t) > v ? t - 1 : t;
}

// Where an aliased edge crosses the centre lines of rows firstTop to last,
// as SR_EdgeRows::Set, FirstTop, Last and TopAt give it for a crossing line
// of 0.5, without what edge pieces need: the outlines shaded from their
// spans alone walk many short edges.
struct SR_AliasedEdgeRows
{
    int firstTop;
    int last;
    bool vertical;
    float x;     // of a vertical edge
    float slope; // and of the others
    float intercept;

    // False when the edge crosses no row line of [0, end).
    bool Set(SR_Point const& p0, SR_Point const& p1, int end)
    {
        float const minY = std::min(p0.y, p1.y), maxY = std::max(p0.y, p1.y);
        if (!(float(end) > minY && maxY >= 0.0f))
            return false;
        // A horizontal edge crosses no row line.
        if (p0.y == p1.y && p0.x != p1.x)
            return false;
        int const first = minY < 0.0f ? 0 : static_cast<int>(minY);
        int const bottom = SR_FloorToInt(maxY - 0.5f);
        last = bottom < end ? bottom : end - 1;
        float const line = float(first) + 0.5f;
        firstTop = line > minY && line <= maxY ? first : first + 1;
        if (firstTop > last)
            return false;
        vertical = p0.x == p1.x;
        x = p0.x;
        if (!vertical) {
            SR_Segment const segment{p0, p1};
            slope = segment.M();
            intercept = segment.B(slope);
        }
        return true;
    }
    float TopAt(int r) const { return vertical ? x : (float(r) + 0.5f - intercept) / slope; }
};

// addTop(row, x) for each crossing; addPiece(row, x0, x1, info) for each
// edge piece, info indexing the line pushed onto infos.
template <class AddTop, class AddPiece>
void SR_ScanEdge(SR_Point const& p0, SR_Point const& p1, int end, int width, SR_Options const& options,
                 std::vector<SR_PartialSegmentInfo>& infos, AddTop&& addTop, AddPiece&& addPiece)
{
    SR_EdgeRows edge;
    if (!edge.Set(p0, p1, end, SR_EdgeRows::CrossingLine(options), options.antialiasEdges))
        return;
    int const info = static_cast<int>(infos.size());
    bool used = false;
    for (int r = edge.First(); r <= edge.Last(); ++r)
        edge.Row(r, width, options, addTop, [&](int row, float x0, float x1) {
            addPiece(row, x0, x1, info);
            used = true;
        });
    if (used)
        infos.push_back(edge.Info());
}
