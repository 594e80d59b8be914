#include "SR_Polygon.h"

#include "SR_EdgeScan.h"
#include "SR_MaskLine.h"
#include "SR_Sampling.h"

#include <algorithm>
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
    m_infos.clear();
    if (GetTop() >= height || GetBottom() + 1 < 0)
        return false;
    int const first = std::max(GetTop(), 0);
    int const end = std::min(height, GetBottom() + 1);
    if (end <= first)
        return false;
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
    m_scanLines->Finish();
    return true;
}

void SR_Polygon::UnPrepare()
{
    m_scanLines.reset();
    m_infos.clear();
}

void SR_Polygon::FillScanLines(std::vector<SR_Point> const& outline, int width, SR_Options const& options)
{
    std::size_t const n = outline.size();
    if (n < 2)
        return;
    for (std::size_t i = 0; i < n; ++i) {
        // Mirrored outlines run the other way round.
        std::size_t const a = m_mirrored ? n - 1 - i : i;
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
    out = m_scanLines->GetScanLine(row, m_infos.data());
    return true;
}

void SR_Polygon::Shade(SR_Sampling& sampling) const
{
    SR_ScanLine line(0, nullptr, 0, nullptr, 0, nullptr);
    if (GetShader() && GetScanLine(sampling.GetRow(), line))
        line.Shade(sampling, *GetShader());
}

void SR_Polygon::Shade(SR_MaskLine& mask, SR_Sampling* sampling) const
{
    SR_ScanLine line(0, nullptr, 0, nullptr, 0, nullptr);
    if (sampling && GetScanLine(sampling->GetRow(), line))
        line.Shade(mask, sampling);
}
