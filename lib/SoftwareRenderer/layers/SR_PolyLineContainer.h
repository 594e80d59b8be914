#pragma once
// The outlines of one colour in a drawing layer: their coverage is united
// per pixel and painted once, so overlapping strokes of a translucent colour
// do not darken where they cross.

#include "SR_Colour.h"
#include "SR_PolyLine.h"

#include <climits>
#include <memory>
#include <vector>

class SR_MaskLine;
class SR_Sampling;

class SR_PolyLineContainer
{
public:
    explicit SR_PolyLineContainer(SR_Colour const& colour) : m_colour(colour) {}

    void Add(SR_PolyLine* polyline) { m_polylines.emplace_back(polyline); }
    void Prepare(int height, int width, SR_Options const& options);
    void Shade(SR_Sampling& sampling) const;

    SR_Colour const& GetColour() const { return m_colour; }
    bool IsPrepared() const { return m_prepared; }
    bool ContainsRow(int row) const { return row >= m_top && row <= m_bottom; }
    int GetTop() const { return m_top; }
    int GetBottom() const { return m_bottom; }
    std::vector<std::unique_ptr<SR_PolyLine>> const& GetPolyLines() const { return m_polylines; }

private:
    // Aliased coverage as the sampling's runs of full pixels, without
    // sample masks; false when edge pieces need them.
    bool AliasedCoverage(SR_Sampling& sampling) const;

    std::vector<std::unique_ptr<SR_PolyLine>> m_polylines;
    SR_Colour m_colour;
    // The ranges of the one polyline, when there is one and it laid them
    // out: rows read them without a visit to the polyline.
    SR_StoredRowRanges m_onlyRanges;
    bool m_prepared = false;
    int m_top = INT_MAX;
    int m_bottom = INT_MIN;
};
