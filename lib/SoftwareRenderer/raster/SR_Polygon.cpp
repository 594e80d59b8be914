/*
 * Collects a polygon's outlines point by point and turns them into rows that can be shaded.
 * Prepare must come before either Shade and keeps one of two forms: spans per row in a store
 * reached through the options, or a container of crossings and edge pieces filled by walking the
 * edges. m_spans.store tells the two apart, and both Shade methods branch on it. One colours the
 * sampling's current row, the other unites that row's coverage into a mask. A new Prepare or an
 * UnPrepare drops both forms, while the outlines stay.
 */
#include "SR_Polygon.h"

#include "SR_EdgeScan.h"
#include "SR_MaskLine.h"
#include "SR_Sampling.h"

#include <algorithm>
#include <climits>
#include <cmath>

SR_Polygon::SR_Polygon(bool mirrored, SR_Shader* shader) : SR_ShadedObject(shader), m_mirrored(mirrored) {}

SR_Polygon::~SR_Polygon() = default;

void SR_Polygon::OpenOutline()
{
    m_outlines.emplace_back();
    m_open = true;
}

void SR_Polygon::Add(float x, float y)
{
    if (!m_open)
        OpenOutline();
    m_outlines.back().emplace_back(x, y);
    SetVerticalLimits(y);
}

// The edge walks join the last point to the first themselves, so a repeated first point would only
// add an edge of no length. A, B, C, A is kept as A, B, C, while A, B, A has just two distinct
// points and goes. m_open is cleared before any drop, so the next Add starts a fresh outline.
void SR_Polygon::CloseOutline()
{
    if (!m_open || m_outlines.empty())
        return;
    m_open = false;
    std::vector<SR_Point>& outline = m_outlines.back();
    if (outline.size() <= 2) {
        m_outlines.pop_back();
        return;
    }
    if (outline.back() == outline.front()) {
        if (outline.size() < 4)
            m_outlines.pop_back();
        else
            outline.pop_back();
    }
}

bool SR_Polygon::Prepare(int height, int width, SR_Options const& options)
{
    m_scanLines.reset();
    m_spans = {};
    m_infos.clear();
    if (GetTop() >= height || GetBottom() + 1 < 0)
        return false;
    // Rows are clipped to [first, end): limits of -3 and 5 with a height of 4 give 0 and 4. A
    // bottom of -1 passes the test above but gives an end of 0, so the second test is needed.
    int const first = std::max(GetTop(), 0);
    int const end = std::min(height, GetBottom() + 1);
    if (end <= first)
        return false;
    // Span ends are stored in 16 bits, so the row's width * 16 sample columns have to fit. The
    // product is widened first so that it cannot overflow an int.
    if (options.spansOnly && !options.antialiasEdges && options.polyLineStore &&
        std::int64_t(width) * 16 <= SR_ShortColumnRange::kMostColumns) {
        PrepareSpans(first, end, width, *options.polyLineStore);
        return true;
    }
    m_scanLines = std::make_unique<SR_ScanLineContainer>(first, end - first);
    std::size_t edges = 0;
    for (std::vector<SR_Point> const& outline : m_outlines)
        edges += outline.size();
    // About two crossings a row and one edge piece more per edge than rows.
    std::size_t const rows = static_cast<std::size_t>(end - first);
    m_scanLines->Reserve(2 * rows + edges, options.antialiasEdges ? 2 * rows + 2 * edges : 0);
    m_infos.reserve(edges);
    for (std::vector<SR_Point> const& outline : m_outlines)
        FillScanLines(outline, width, options);
    // Only after every outline has been walked: Finish groups the gathered entries and drops them,
    // and GetScanLine reads the grouped arrays.
    m_scanLines->Finish();
    return true;
}

void SR_Polygon::UnPrepare()
{
    m_scanLines.reset();
    m_spans = {};
    m_infos.clear();
}

void SR_Polygon::PrepareSpans(int first, int end, int width, SR_PolyLineStore& store)
{
    // Every edge's crossings with the rows' centre lines, as the scan lines
    // take them (the order of a row's crossings does not matter: they are
    // sorted), counted into their rows first.
    std::vector<SR_AliasedEdgeRows>& edges = store.aliasedEdges;
    edges.clear();
    for (std::vector<SR_Point> const& outline : m_outlines) {
        std::size_t const n = outline.size();
        if (n < 2)
            continue;
        for (std::size_t k = 0; k < n; ++k) {
            SR_AliasedEdgeRows edge;
            if (edge.Set(outline[k], outline[k + 1 == n ? 0 : k + 1], end))
                edges.push_back(edge);
        }
    }
    std::size_t const rowCount = std::size_t(end - first);
    // Holds counts, then ends, then starts. With 2, 0 and 2 crossings in three rows the ends are
    // 2, 2, 4, and once the crossings are written the starts are 0, 2, 2, with the closing 4
    // untouched.
    std::vector<std::uint32_t>& starts = store.pieceRowStarts;
    starts.assign(rowCount + 1, 0);
    for (SR_AliasedEdgeRows const& edge : edges)
        for (int r = edge.firstTop; r <= edge.last; ++r)
            ++starts[std::size_t(r - first)];
    // Each row's end first; its crossings are written downwards from there,
    // leaving its start.
    std::uint32_t next = 0;
    for (std::size_t i = 0; i < rowCount; ++i) {
        next += starts[i];
        starts[i] = next;
    }
    starts[rowCount] = next;
    std::vector<float>& tops = store.pieceTops;
    tops.resize(next);
    for (SR_AliasedEdgeRows const& edge : edges)
        for (int r = edge.firstTop; r <= edge.last; ++r)
            tops[--starts[std::size_t(r - first)]] = edge.TopAt(r);
    // The rows' spans, as the scan lines pair their crossings.
    std::size_t const rangeStart = store.rowRangeStarts.size();
    store.rowRangeStarts.resize(rangeStart + rowCount + 1);
    for (std::size_t i = 0; i < rowCount; ++i) {
        store.rowRangeStarts[rangeStart + i] = std::uint32_t(store.rowRanges.size());
        std::uint32_t const count = starts[i + 1] - starts[i];
        // The row's start is already written, so skipping here leaves it an empty range. An odd
        // count cannot be paired into spans.
        if (count == 0 || count % 2 != 0)
            continue;
        float* const rowTops = tops.data() + starts[i];
        if (count == 2) {
            if (rowTops[1] < rowTops[0])
                std::swap(rowTops[0], rowTops[1]);
        } else {
            std::sort(rowTops, rowTops + count);
        }
        for (std::uint32_t t = 0; t < count; t += 2) {
            SR_SpanColumns columns;
            if (columns.Set(rowTops[t], rowTops[t + 1], width))
                store.rowRanges.push_back({std::uint16_t(columns.Begin()), std::uint16_t(columns.End())});
        }
    }
    store.rowRangeStarts[rangeStart + rowCount] = std::uint32_t(store.rowRanges.size());
    m_spans = {&store, rangeStart, first, int(rowCount), width};
}

void SR_Polygon::FillScanLines(std::vector<SR_Point> const& outline, int width, SR_Options const& options)
{
    std::size_t const n = outline.size();
    if (n < 2)
        return;
    for (std::size_t i = 0; i < n; ++i) {
        // Mirrored outlines run the other way round.
        std::size_t const a = m_mirrored ? n - 1 - i : i;
        // With n = 4 the mirrored walk goes 3 to 2, 2 to 1, 1 to 0 and 0 to 3. Adding n before
        // subtracting keeps the unsigned index from wrapping at 0.
        std::size_t const b = m_mirrored ? (a + n - 1) % n : (a + 1) % n;
        FillEdge(outline[a], outline[b], width, options);
    }
}

void SR_Polygon::FillEdge(SR_Point const& p0, SR_Point const& p1, int width, SR_Options const& options)
{
    SR_ScanLineContainer& lines = *m_scanLines;
    SR_ScanEdge(
        p0, p1, lines.GetEnd(), width, options, m_infos,
        [&](int row, float x) { lines.AddTopIntersection(row, x); },
        [&](int row, float x0, float x1, int info) { lines.AddPartialSegment(row, x0, x1, info); });
}

bool SR_Polygon::GetScanLine(int row, SR_ScanLine& out) const
{
    if (!m_scanLines || row < m_scanLines->GetFirst() || row >= m_scanLines->GetEnd())
        return false;
    // The result is a view into m_scanLines and m_infos, so it lasts only until the next Prepare
    // or UnPrepare.
    out = m_scanLines->GetScanLine(row, m_infos.data());
    return true;
}

void SR_Polygon::Shade(SR_Sampling& sampling) const
{
    if (m_spans.store) {
        ShadeSpans(sampling);
        return;
    }
    SR_ScanLine line(0, nullptr, 0, nullptr, 0, nullptr);
    if (GetShader() && GetScanLine(sampling.GetRow(), line))
        line.Shade(sampling, *GetShader());
}

void SR_Polygon::ShadeSpans(SR_Sampling& sampling) const
{
    SR_Shader* const shader = GetShader();
    int const row = sampling.GetRow();
    if (!shader || row < m_spans.firstRow || row >= m_spans.firstRow + m_spans.rowCount)
        return;
    std::span<SR_ShortColumnRange> const ranges = m_spans.At(row);
    // As a scan line shades its row: the shader is locked and unlocked even
    // when nothing of the row shows, so that its texture counts as used.
    int begin = INT_MAX, end = INT_MIN;
    for (SR_ShortColumnRange const& range : ranges) {
        begin = std::min(begin, int(range.begin));
        end = std::max(end, int(range.end));
    }
    // The end is exclusive, hence the - 1: begin 20 and end 33 reach pixels 1 and 2. With no
    // ranges end stays below begin, and the first test keeps the start values from being used as
    // pixels.
    if (end <= begin || sampling.ArePixelsFull(begin >> 4, (end - 1) >> 4)) {
        shader->Lock();
        shader->Unlock();
        return;
    }
    if (sampling.IsAntialiasCoverage() || sampling.HasClippingMasks()) {
        // Not what the spans were kept for, but shaded all the same.
        SR_MaskLine& line = sampling.GetMaskLine();
        line.Reset(row);
        SR_ScanLine::AddSpanCoverage(line, ranges, sampling);
        if (!sampling.IsAntialiasCoverage())
            line.Threshold(0.5f);
        SR_ScanLine::ShadeLine(sampling, *shader, row, line);
        return;
    }
    std::vector<SR_PixelRun>& runs = sampling.GetPixelRuns();
    runs.clear();
    SR_ThresholdedRuns(ranges, runs);
    SR_ScanLine::ShadeRuns(sampling, *shader, row, runs);
}

void SR_Polygon::Shade(SR_MaskLine& mask, SR_Sampling* sampling) const
{
    if (sampling && m_spans.store) {
        int const row = sampling->GetRow();
        if (row < m_spans.firstRow || row >= m_spans.firstRow + m_spans.rowCount)
            return;
        SR_MaskLine& line = sampling->GetMaskLine();
        line.Reset(row);
        SR_ScanLine::AddSpanCoverage(line, m_spans.At(row), *sampling);
        // Take moves the samples out and leaves the sampling's line empty, so mask has to be a
        // different line.
        mask.Take(line);
        return;
    }
    SR_ScanLine line(0, nullptr, 0, nullptr, 0, nullptr);
    if (sampling && GetScanLine(sampling->GetRow(), line))
        line.Shade(mask, sampling);
}
