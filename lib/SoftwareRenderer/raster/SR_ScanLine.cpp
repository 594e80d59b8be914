#include "SR_ScanLine.h"

#include "SR_MaskLine.h"
#include "SR_Sampling.h"
#include "SR_Shader.h"

#include <algorithm>

void SR_ScanLine::DrawTopLine(SR_MaskLine& line, SR_Sampling const& sampling) const
{
    if (m_topCount % 2 != 0)
        return;
    int const width = line.GetWidth();
    for (int i = 0; i < m_topCount; i += 2) {
        SR_SpanColumns span;
        if (!span.Set(m_tops[i], m_tops[i + 1], width))
            continue;
        int const first = span.first, last = span.last;
        line.Touch(first, last);
        if (first == last) {
            if (sampling.IsPixelFull(first))
                continue;
            SR_SamplingMask& mask = line[first];
            mask.AddLastColumnRight(span.start);
            mask.ClearLastColumnRight(span.end);
            continue;
        }
        if (!sampling.IsPixelFull(first))
            line[first].AddLastColumnRight(span.start);
        for (int x = first + 1; x < last; ++x)
            if (!sampling.IsPixelFull(x))
                line[x].SetFull();
        if (!sampling.IsPixelFull(last))
            line[last].SetLastColumn(span.end);
    }
}

void SR_ScanLine::AddColumnRanges(int width, std::vector<SR_ColumnRange>& ranges) const
{
    if (m_topCount % 2 != 0)
        return;
    for (int i = 0; i < m_topCount; i += 2) {
        SR_SpanColumns span;
        if (span.Set(m_tops[i], m_tops[i + 1], width))
            ranges.push_back({span.Begin(), span.End()});
    }
}

void SR_ScanLine::DrawSegments(SR_MaskLine& line, SR_Sampling& sampling) const
{
    if (m_segmentCount == 0)
        return;
    SR_WideMaskLine& wide = sampling.GetWideMaskLine();
    wide.Reset(m_row);
    for (int i = 0; i < m_segmentCount; ++i)
        m_segments[i].Draw(wide, line.GetWidth(), m_row, m_infos[m_segments[i].info]);
    wide.CombineInto(line);
}

SR_MaskLine& SR_ScanLine::Coverage(SR_Sampling& sampling) const
{
    SR_MaskLine& line = sampling.GetMaskLine();
    line.Reset(m_row);
    DrawTopLine(line, sampling);
    DrawSegments(line, sampling);
    if (sampling.HasClippingMasks())
        for (int x = line.GetLeft(); x <= line.GetRight(); ++x)
            sampling.ClipWithClippingPlane(x, line[x]);
    return line;
}

SR_MaskLine& SR_ScanLine::AliasedCoverage(SR_Sampling& sampling) const
{
    SR_MaskLine& line = sampling.GetMaskLine();
    line.Reset(m_row);
    std::vector<SR_ColumnRange>& ranges = sampling.GetColumnRanges();
    ranges.clear();
    AddColumnRanges(line.GetWidth(), ranges);
    line.AddThresholded(ranges);
    return line;
}

void SR_ScanLine::Shade(SR_Sampling& sampling, SR_Shader& shader) const
{
    bool const aliased = !sampling.IsAntialiasCoverage();
    // Without edge pieces or clipping masks, aliased coverage needs no
    // sample masks at all.
    bool const direct = aliased && m_segmentCount == 0 && !sampling.HasClippingMasks();
    SR_MaskLine& line = direct ? AliasedCoverage(sampling) : Coverage(sampling);
    if (aliased && !direct)
        line.Threshold(0.5f);
    if (shader.IsConstant()) {
        shader.Lock();
        SR_Colour colour;
        shader.Shade(GR_Point2d(0.0, 0.0), colour);
        shader.Unlock();
        sampling.AddLine(line, colour);
        return;
    }
    bool const mayBeTransparent = shader.MayBeTransparent();
    SR_Colour* colours = sampling.GetColourLine();
    shader.Lock();
    int const right = line.GetRight();
    for (int x = line.GetLeft(); x <= right;) {
        if (line[x].IsEmpty() || sampling.IsPixelFull(x)) {
            ++x;
            continue;
        }
        // One shader call for each run of pixels that still take colour.
        int end = x + 1;
        while (end <= right && !line[end].IsEmpty() && !sampling.IsPixelFull(end))
            ++end;
        shader.ShadeSpan(double(x), double(m_row), end - x, colours + x);
        for (; x < end; ++x) {
            if (mayBeTransparent)
                sampling.AddWithAlpha(x, line[x], colours[x]);
            else
                sampling.AddNoAlpha(x, line[x], colours[x]);
        }
    }
    shader.Unlock();
}

void SR_ScanLine::Shade(SR_MaskLine& mask, SR_Sampling* sampling) const
{
    if (!sampling)
        return;
    mask.Add(Coverage(*sampling));
}
