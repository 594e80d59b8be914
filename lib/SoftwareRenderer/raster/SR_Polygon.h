#pragma once
// A filled pixel-space polygon of one or more outlines (holes are further
// outlines), scan-converted row by row on a 16 x 16 sample grid: spans from
// the crossings of each row's top line, refined by the edges running through
// the row.

#include "SR_PartialSegmentInfo.h"
#include "SR_Point.h"
#include "SR_PolyLineStore.h"
#include "SR_ScanLineContainer.h"
#include "SR_ShadedObject.h"

#include <memory>
#include <vector>

class SR_MaskLine;
class SR_Sampling;

class SR_Polygon : public SR_ShadedObject
{
public:
    // The shader is owned; none for the pieces of a polyline, which its
    // container colours. Mirrored polygons walk their edges backwards.
    SR_Polygon(bool mirrored, SR_Shader* shader);
    ~SR_Polygon() override;

    void OpenOutline();
    // Room for n more points in the open outline.
    void ReserveOutline(std::size_t n) { m_outlines.back().reserve(m_outlines.back().size() + n); }
    // Opens an outline when none is open.
    void Add(float x, float y);
    void Add(SR_Point const& p) { Add(p.x, p.y); }
    // Drops an outline of at most 2 points; a repeated first point is
    // dropped, and with it an outline of fewer than 4 points.
    void CloseOutline();

    bool Prepare(int height, int width, SR_Options const& options) override;
    void UnPrepare() override;

    void Shade(SR_Sampling& sampling) const;
    void Shade(SR_MaskLine& mask, SR_Sampling* sampling) const;

    std::vector<std::vector<SR_Point>> const& GetOutlines() const { return m_outlines; }
    std::vector<SR_PartialSegmentInfo> const& GetInfos() const { return m_infos; }
    SR_ScanLineContainer const* GetScanLines() const { return m_scanLines.get(); }
    bool IsMirrored() const { return m_mirrored; }
    // The scan line of a prepared row; false for rows outside, and for every
    // row when only the rows' spans were kept.
    bool GetScanLine(int row, SR_ScanLine& out) const;
    // The spans of each prepared row, when only they were kept.
    SR_StoredRowRanges const& GetSpans() const { return m_spans; }

private:
    // Prepare for fills shaded from their spans alone: each row's crossings
    // paired into spans in the store, no scan lines kept.
    void PrepareSpans(int first, int end, int width, SR_PolyLineStore& store);
    void ShadeSpans(SR_Sampling& sampling) const;
    void FillScanLines(std::vector<SR_Point> const& outline, int width, SR_Options const& options);
    void FillEdge(SR_Point const& p0, SR_Point const& p1, int width, SR_Options const& options);

    std::vector<std::vector<SR_Point>> m_outlines;
    std::vector<SR_PartialSegmentInfo> m_infos;
    std::unique_ptr<SR_ScanLineContainer> m_scanLines;
    SR_StoredRowRanges m_spans;
    bool m_mirrored;
    bool m_open = false;
};
