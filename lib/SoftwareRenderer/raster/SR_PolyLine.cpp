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

void SR_PolyLine::MakePiece(std::size_t i, std::vector<SR_Point>& outline) const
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
    SR_HemicycleGenerator const arcs(m_halfWidth);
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

// Groups one polyline's entries by row (a stable counting sort) and appends
// them to the store: starts gets count + 1 offsets.
template <class Entry, class Value, class Get>
void SR_GroupPolyLineRows(std::vector<Entry> const& entries, int first, int count,
                          std::vector<std::size_t>& counts, std::vector<std::size_t>& starts,
                          std::vector<Value>& values, std::vector<int>& pieces, Get get)
{
    std::size_t const rows = static_cast<std::size_t>(count);
    counts.assign(rows + 1, 0);
    for (Entry const& e : entries)
        ++counts[static_cast<std::size_t>(e.row - first) + 1];
    for (std::size_t r = 0; r < rows; ++r)
        counts[r + 1] += counts[r];
    std::size_t const base = values.size();
    for (std::size_t r = 0; r <= rows; ++r)
        starts.push_back(base + counts[r]);
    values.resize(base + entries.size());
    pieces.resize(base + entries.size());
    for (Entry const& e : entries) {
        std::size_t const at = base + counts[static_cast<std::size_t>(e.row - first)]++;
        values[at] = get(e);
        pieces[at] = e.piece;
    }
}

} // namespace

bool SR_PolyLine::Prepare(int height, int width, SR_Options const& options)
{
    m_pieceCount = 0;
    m_rowCount = 0;
    m_store = options.polyLineStore;
    if (!m_store) {
        if (!m_ownStore)
            m_ownStore = std::make_unique<SR_PolyLineStore>();
        m_ownStore->Clear();
        m_store = m_ownStore.get();
    }
    SR_PolyLineStore& store = *m_store;
    store.topEntries.clear();
    store.segmentEntries.clear();
    m_outlineStart = store.outlineStarts.size();
    int first = INT_MAX, end = INT_MIN;
    std::vector<SR_Point>& outline = store.outline;
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
        if (!IsVisible(m_points[i], m_points[i + 1], width, height))
            continue;
        MakePiece(i, outline);
        if (outline.empty())
            continue;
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
            continue;
        int const pieceFirst = std::max(top, 0);
        int const pieceEnd = std::min(height, bottom + 1);
        if (pieceEnd <= pieceFirst)
            continue;
        first = std::min(first, pieceFirst);
        end = std::max(end, pieceEnd);
        int const piece = m_pieceCount++;
        store.outlineStarts.push_back(store.outlinePoints.size());
        store.outlinePoints.insert(store.outlinePoints.end(), outline.begin(), outline.end());
        std::size_t const n = outline.size();
        for (std::size_t k = 0; k < n; ++k)
            SR_ScanEdge(
                outline[k], outline[(k + 1) % n], height, width, options, store.infos,
                [&](int row, float x) {
                    store.topEntries.push_back({row, piece, x});
                },
                [&](int row, float x0, float x1, int info) {
                    store.segmentEntries.push_back({row, piece, SR_PartialSegment{x0, x1, info}});
                });
    }
    store.outlineStarts.push_back(store.outlinePoints.size());
    if (m_pieceCount == 0)
        return false;
    m_firstRow = first;
    m_rowCount = end - first;
    m_topStart = store.topStarts.size();
    SR_GroupPolyLineRows(store.topEntries, first, m_rowCount, store.counts, store.topStarts, store.tops,
                         store.topPieces, [](SR_PolyLineStore::TopEntry const& e) { return e.x; });
    // Each piece's crossings of a row in ascending order.
    for (int r = 0; r < m_rowCount; ++r) {
        std::size_t at = store.topStarts[m_topStart + std::size_t(r)];
        std::size_t const rowEnd = store.topStarts[m_topStart + std::size_t(r) + 1];
        while (at < rowEnd) {
            std::size_t groupEnd = at + 1;
            while (groupEnd < rowEnd && store.topPieces[groupEnd] == store.topPieces[at])
                ++groupEnd;
            // Most pieces cross a row twice: one comparison orders them.
            if (groupEnd - at == 2) {
                if (store.tops[at + 1] < store.tops[at])
                    std::swap(store.tops[at], store.tops[at + 1]);
            } else if (groupEnd - at > 2) {
                std::sort(store.tops.begin() + std::ptrdiff_t(at),
                          store.tops.begin() + std::ptrdiff_t(groupEnd));
            }
            at = groupEnd;
        }
    }
    m_segmentStart = store.segmentStarts.size();
    SR_GroupPolyLineRows(store.segmentEntries, first, m_rowCount, store.counts, store.segmentStarts,
                         store.segments, store.segmentPieces,
                         [](SR_PolyLineStore::SegmentEntry const& e) { return e.segment; });
    return true;
}

void SR_PolyLine::UnPrepare()
{
    m_pieceCount = 0;
    m_rowCount = 0;
    m_store = nullptr;
    m_ownStore.reset();
}

std::span<SR_Point const> SR_PolyLine::GetPieceOutline(int piece) const
{
    if (!m_store || piece < 0 || piece >= m_pieceCount)
        return {};
    std::size_t const at = m_store->outlineStarts[m_outlineStart + std::size_t(piece)];
    std::size_t const next = m_store->outlineStarts[m_outlineStart + std::size_t(piece) + 1];
    return {m_store->outlinePoints.data() + at, next - at};
}

void SR_PolyLine::CalcCoverage(SR_MaskLine& line, SR_Sampling& sampling) const
{
    int const row = sampling.GetRow();
    int const r = row - m_firstRow;
    if (!m_store || r < 0 || r >= m_rowCount)
        return;
    SR_PolyLineStore const& store = *m_store;
    std::size_t t = store.topStarts[m_topStart + std::size_t(r)];
    std::size_t const topEnd = store.topStarts[m_topStart + std::size_t(r) + 1];
    std::size_t g = store.segmentStarts[m_segmentStart + std::size_t(r)];
    std::size_t const segmentEnd = store.segmentStarts[m_segmentStart + std::size_t(r) + 1];
    // Pieces come in ascending order in both lists; each is covered on its
    // own (even-odd) and united into the line.
    while (t < topEnd || g < segmentEnd) {
        int const piece = std::min(t < topEnd ? store.topPieces[t] : INT_MAX,
                                   g < segmentEnd ? store.segmentPieces[g] : INT_MAX);
        std::size_t t1 = t;
        while (t1 < topEnd && store.topPieces[t1] == piece)
            ++t1;
        std::size_t g1 = g;
        while (g1 < segmentEnd && store.segmentPieces[g1] == piece)
            ++g1;
        SR_ScanLine const scan(row, store.tops.data() + t, int(t1 - t), store.segments.data() + g,
                               int(g1 - g), store.infos.data());
        scan.Shade(line, &sampling);
        t = t1;
        g = g1;
    }
}

bool SR_PolyLine::AddColumnRanges(int row, int width, std::vector<SR_ColumnRange>& ranges) const
{
    int const r = row - m_firstRow;
    if (!m_store || r < 0 || r >= m_rowCount)
        return true;
    SR_PolyLineStore const& store = *m_store;
    if (store.segmentStarts[m_segmentStart + std::size_t(r)] !=
        store.segmentStarts[m_segmentStart + std::size_t(r) + 1])
        return false;
    std::size_t const topEnd = store.topStarts[m_topStart + std::size_t(r) + 1];
    // Each piece's crossings pair up on their own (a piece whose crossings
    // do not pair up adds no span).
    for (std::size_t t = store.topStarts[m_topStart + std::size_t(r)]; t < topEnd;) {
        std::size_t t1 = t + 1;
        while (t1 < topEnd && store.topPieces[t1] == store.topPieces[t])
            ++t1;
        if ((t1 - t) % 2 == 0)
            for (std::size_t i = t; i < t1; i += 2) {
                SR_SpanColumns span;
                if (span.Set(store.tops[i], store.tops[i + 1], width))
                    ranges.push_back({span.Begin(), span.End()});
            }
        t = t1;
    }
    return true;
}
