/*
 * Turns one row's crossings and edge pieces into sample masks or runs of full pixels, and those
 * into colour. Shade picks the way: a hidden row only locks and unlocks the shader, an aliased row
 * without pieces or clipping goes through runs, and other rows go through the sampling's mask
 * line. That line and the colour, word, range and run buffers are borrowed from the sampling and
 * reused, so nothing in them may be relied on after the next row is drawn.
 */
#include "SR_ScanLine.h"

#include "SR_MaskLine.h"
#include "SR_Sampling.h"
#include "SR_Shader.h"

#include <algorithm>
#include <cmath>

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
        // Touch widens the range that Reset empties and that clipping and shading walk, so it has
        // to cover every pixel written below.
        line.Touch(first, last);
        if (first == last) {
            if (sampling.IsPixelFull(first))
                continue;
            SR_SamplingMask& mask = line[first];
            mask.AddLastColumnRight(span.start);
            // The clear cuts the columns from span.end on, which is right only because the
            // crossings ascend: an earlier span in this pixel lies further left and survives.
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

bool SR_ScanLine::IsHidden(SR_Sampling const& sampling) const
{
    // A row with no crossings or pieces keeps lo at infinity and hi at minus infinity. For a width
    // of 100 the pixel test then gets first = 100 and last = 0 and reports the row hidden.
    float lo = INFINITY, hi = -INFINITY;
    for (int i = 0; i < m_topCount; ++i) {
        lo = std::min(lo, m_tops[i]);
        hi = std::max(hi, m_tops[i]);
    }
    for (int i = 0; i < m_segmentCount; ++i) {
        lo = std::min(lo, m_segments[i].x0);
        hi = std::max(hi, m_segments[i].x1);
    }
    return IsHidden(lo, hi, sampling);
}

bool SR_ScanLine::IsHidden(float lo, float hi, SR_Sampling const& sampling)
{
    int const width = sampling.GetWidth();
    // Clamping comes before the cast, since converting a float outside int's range is undefined.
    // For a width of 100, -3.5 to 120 gives pixels 0 to 99, and 100 to 120 gives first = 100 and
    // last = 99, which counts as hidden.
    int const first = lo <= 0.0f ? 0 : static_cast<int>(std::min(lo, float(width)));
    int const last = hi >= float(width) ? width - 1 : static_cast<int>(std::max(hi, 0.0f));
    if (first > last)
        return true;
    return sampling.ArePixelsFull(first, last);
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

void SR_ScanLine::DrawSegments(SR_MaskLine& line, SR_Sampling const& sampling) const
{
    if (m_segmentCount == 0)
        return;
    SR_PartialSegment::DrawAll(line, line.GetWidth(), m_row, m_segments, m_segmentCount, m_infos, &sampling);
}

SR_MaskLine& SR_ScanLine::Coverage(SR_Sampling& sampling) const
{
    SR_MaskLine& line = sampling.GetMaskLine();
    line.Reset(m_row);
    DrawCoverage(line, sampling);
    return line;
}

void SR_ScanLine::DrawCoverage(SR_MaskLine& line, SR_Sampling& sampling) const
{
    // The order matters: the pieces refine masks the spans have already filled, and clipping has
    // to see the result of both. Pixels outside the touched range are empty and need no clipping.
    DrawTopLine(line, sampling);
    DrawSegments(line, sampling);
    if (sampling.HasClippingMasks())
        for (int x = line.GetLeft(); x <= line.GetRight(); ++x)
            sampling.ClipWithClippingPlane(x, line[x]);
}

namespace {

// A pixel's colour is its shader's at the pixel's centre, where the other
// renderers take it: at the corner, a texture laid over a drawing with the
// view's upward y fell half a pixel, a whole texel, off the geometry.
void SR_ShadeAtCentres(SR_Shader& shader, int row, int x, int end, SR_Colour* colours)
{
    shader.ShadeSpan(double(x) + 0.5, double(row) + 0.5, end - x, colours + x);
}

// Pixels [x, end) of one run of pixels that take colour: one shader call.
void SR_ShadeRun(SR_Sampling& sampling, SR_Shader& shader, bool mayBeTransparent, int row, int x, int end,
                 auto const& maskAt)
{
    SR_Colour* colours = sampling.GetColourLine();
    SR_ShadeAtCentres(shader, row, x, end, colours);
    for (; x < end; ++x) {
        if (mayBeTransparent)
            sampling.AddWithAlpha(x, maskAt(x), colours[x]);
        else
            sampling.AddNoAlpha(x, maskAt(x), colours[x]);
    }
}

} // namespace

void SR_ScanLine::Shade(SR_Sampling& sampling, SR_Shader& shader) const
{
    // The shader is still locked and unlocked: its texture counts as used.
    if (IsHidden(sampling)) {
        shader.Lock();
        shader.Unlock();
        return;
    }
    bool const aliased = !sampling.IsAntialiasCoverage();
    // Without edge pieces or clipping masks, aliased coverage needs no
    // sample masks at all: runs of full pixels come straight from the spans.
    if (aliased && m_segmentCount == 0 && !sampling.HasClippingMasks()) {
        std::vector<SR_ColumnRange>& ranges = sampling.GetColumnRanges();
        ranges.clear();
        AddColumnRanges(sampling.GetWidth(), ranges);
        std::vector<SR_PixelRun>& runs = sampling.GetPixelRuns();
        runs.clear();
        SR_ThresholdedRuns(ranges, runs);
        ShadeRuns(sampling, shader, m_row, runs);
        return;
    }
    SR_MaskLine& line = Coverage(sampling);
    // The threshold comes after clipping, so that it judges the samples the clipping masks left.
    if (aliased)
        line.Threshold(0.5f);
    ShadeLine(sampling, shader, m_row, line);
}

void SR_ScanLine::ShadeRuns(SR_Sampling& sampling, SR_Shader& shader, int row,
                            std::vector<SR_PixelRun> const& runs)
{
    // A constant shader is asked once, and the point it is given does not matter. The colour is
    // held in a local, so the lock can end before it is added.
    if (shader.IsConstant()) {
        shader.Lock();
        SR_Colour colour;
        shader.Shade(GR_Point2d(0.0, 0.0), colour);
        shader.Unlock();
        sampling.AddRuns(runs, colour);
        return;
    }
    bool const mayBeTransparent = shader.MayBeTransparent();
    shader.Lock();
    SR_SamplingMask full;
    full.SetFull();
    auto const fullAt = [&full](int) -> SR_SamplingMask const& { return full; };
    // Walks the open stretches of each run: in a run from 2 to 9 with pixels 5 and 6 already full,
    // the spans are [2, 5) and [7, 10). Searching from x + 1 makes every span at least one pixel
    // long, so the loop advances.
    for (SR_PixelRun const& run : runs)
        for (int x = sampling.NextOpenPixel(run.first, run.last); x <= run.last;) {
            int const end = sampling.NextFullPixel(x + 1, run.last);
            // Shaders that keep their colours' words hand them over for the
            // direct row.
            SR_Colour* colours = sampling.GetColourLine();
            std::uint32_t* words = sampling.GetWordLine();
            // When the shader declines to give words, the branches below shade the same span
            // afresh. Opaque colours go in as a whole span, while those that may be transparent
            // are added pixel by pixel with the full mask.
            if (sampling.TakesDirectWords() &&
                shader.ShadeSpanWords(double(x) + 0.5, double(row) + 0.5, end - x, colours + x, words + x)) {
                sampling.AddFullSpanWords(x, end, colours, words);
            } else if (mayBeTransparent) {
                SR_ShadeRun(sampling, shader, true, row, x, end, fullAt);
            } else {
                SR_ShadeAtCentres(shader, row, x, end, colours);
                sampling.AddFullSpan(x, end, colours);
            }
            x = sampling.NextOpenPixel(end, run.last);
        }
    shader.Unlock();
}

void SR_ScanLine::ShadeLine(SR_Sampling& sampling, SR_Shader& shader, int row, SR_MaskLine& line)
{
    if (shader.IsConstant()) {
        shader.Lock();
        SR_Colour colour;
        shader.Shade(GR_Point2d(0.0, 0.0), colour);
        shader.Unlock();
        sampling.AddLine(line, colour);
        return;
    }
    bool const mayBeTransparent = shader.MayBeTransparent();
    shader.Lock();
    auto const maskAt = [&line](int x) -> SR_SamplingMask const& { return line[x]; };
    int const right = line.GetRight();
    // With pixels 3 to 8 touched, an empty mask at 5 and pixel 8 already full, the runs are [3, 5)
    // and [6, 8).
    for (int x = line.GetLeft(); x <= right;) {
        if (line[x].IsEmpty() || sampling.IsPixelFull(x)) {
            ++x;
            continue;
        }
        // One shader call for each run of pixels that still take colour.
        int end = x + 1;
        while (end <= right && !line[end].IsEmpty() && !sampling.IsPixelFull(end))
            ++end;
        SR_ShadeRun(sampling, shader, mayBeTransparent, row, x, end, maskAt);
        x = end;
    }
    shader.Unlock();
}

void SR_ScanLine::AddSpanCoverage(SR_MaskLine& line, std::span<SR_ShortColumnRange const> spans,
                                  SR_Sampling const& sampling)
{
    for (SR_ShortColumnRange const& span : spans) {
        int const begin = span.begin, end = span.end;
        if (end <= begin)
            continue;
        // There are sixteen columns to a pixel: begin 20 and end 53 give pixels 1 to 3, with
        // column 4 onwards in the first, all of pixel 2 and the first 5 columns of the last.
        int const first = begin >> 4, last = (end - 1) >> 4;
        line.Touch(first, last);
        SR_SamplingMask piece;
        piece.SetLastColumnRight(begin & 15);
        if (first == last) {
            // end - last * 16 runs from 1 to 16. For a span ending at column 32 it gives 16, where
            // end & 15 would give 0.
            piece.ClearLastColumnRight(end - last * 16);
            line[first].Add(piece);
            continue;
        }
        // Both ends are built in piece and then united, so samples the line already holds in those
        // pixels stay.
        line[first].Add(piece);
        for (int x = first + 1; x < last; ++x)
            line[x].SetFull();
        piece.SetLastColumn(end - last * 16);
        line[last].Add(piece);
    }
    if (sampling.HasClippingMasks())
        for (int x = line.GetLeft(); x <= line.GetRight(); ++x)
            sampling.ClipWithClippingPlane(x, line[x]);
}

void SR_ScanLine::Shade(SR_MaskLine& mask, SR_Sampling* sampling) const
{
    if (!sampling)
        return;
    // Untouched masks are all empty: uniting the coverage into them is
    // drawing it there.
    if (!mask.IsTouched()) {
        DrawCoverage(mask, *sampling);
        return;
    }
    // A touched mask is not drawn into directly: spans clear and overwrite columns, and clipping
    // runs over the whole touched range, so coverage already there would change too.
    mask.Take(Coverage(*sampling));
}
