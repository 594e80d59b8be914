#pragma once
// One pixel row of a polygon: the sorted x positions where the outline
// crosses the row's top line (pairs of them bound spans inside), and the
// pieces of the edges running through the row. A view into the polygon's
// scan line container.

#include "SR_MaskLine.h"
#include "SR_PartialSegment.h"

#include <span>
#include <vector>

class SR_Sampling;
class SR_Shader;

class SR_ScanLine
{
public:
    SR_ScanLine(int row, float const* tops, int topCount, SR_PartialSegment const* segments, int segmentCount,
                SR_PartialSegmentInfo const* infos)
        : m_row(row), m_tops(tops), m_topCount(topCount), m_segments(segments), m_segmentCount(segmentCount),
          m_infos(infos)
    {
    }

    int GetRow() const { return m_row; }
    int GetTopCount() const { return m_topCount; }
    float GetTop(int i) const { return m_tops[i]; }
    int GetSegmentCount() const { return m_segmentCount; }

    // Whether every pixel the row reaches is opaque in the sampling
    // already: nothing drawn there is read.
    bool IsHidden(SR_Sampling const& sampling) const;
    // The same for a row whose crossings and pieces lie within [left, right].
    static bool IsHidden(float left, float right, SR_Sampling const& sampling);
    // The row's coverage into the sampling's first mask line, clipped by the
    // pushed masks; returns that line.
    SR_MaskLine& Coverage(SR_Sampling& sampling) const;
    // The coverage drawn into line as it stands, clipped by the pushed masks.
    void DrawCoverage(SR_MaskLine& line, SR_Sampling& sampling) const;
    // Coverage shaded and added to the sampling.
    void Shade(SR_Sampling& sampling, SR_Shader& shader) const;
    // Full pixels of runs of row shaded and added (aliased coverage).
    static void ShadeRuns(SR_Sampling& sampling, SR_Shader& shader, int row,
                          std::vector<SR_PixelRun> const& runs);
    // The masks of line's touched pixels shaded and added; a constant
    // shader's leave the line empty.
    static void ShadeLine(SR_Sampling& sampling, SR_Shader& shader, int row, SR_MaskLine& line);
    // Sample columns [begin, end) of each span in every sample row, united
    // into line and clipped by the sampling's masks, as crossings without
    // edge pieces cover them.
    static void AddSpanCoverage(SR_MaskLine& line, std::span<SR_ShortColumnRange const> spans,
                                SR_Sampling const& sampling);
    // Coverage united into a mask line (stencil masks).
    void Shade(SR_MaskLine& mask, SR_Sampling* sampling) const;

    // Spans between pairs of top crossings; pixels the sampling already holds
    // opaque are left alone.
    void DrawTopLine(SR_MaskLine& line, SR_Sampling const& sampling) const;
    // The spans as sample columns of the row (none when the crossings do
    // not pair up).
    void AddColumnRanges(int width, std::vector<SR_ColumnRange>& ranges) const;
    // Edge pieces refine the samples of the pixels they pass through, in the
    // masks as they stand; pieces over pixels the sampling holds opaque
    // are left out.
    void DrawSegments(SR_MaskLine& line, SR_Sampling const& sampling) const;

private:
    int m_row;
    float const* m_tops;
    int m_topCount;
    SR_PartialSegment const* m_segments;
    int m_segmentCount;
    SR_PartialSegmentInfo const* m_infos;
};
