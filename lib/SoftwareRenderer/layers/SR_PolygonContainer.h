#pragma once
// The fills of a drawing layer, front-most first, with the union of their
// rows.

#include "SR_Polygon.h"

#include <climits>
#include <memory>
#include <vector>

class SR_MaskLine;
class SR_Sampling;

class SR_PolygonContainer
{
public:
    void Add(SR_Polygon* polygon) { m_polygons.emplace_back(polygon); }
    // Prepares every polygon for a canvas of that size and gathers their rows.
    void Prepare(int height, int width, SR_Options const& options);
    void Shade(SR_Sampling& sampling) const;
    void Shade(SR_MaskLine& mask, SR_Sampling* sampling) const;

    bool IsPrepared() const { return m_prepared; }
    bool ContainsRow(int row) const { return row >= m_top && row <= m_bottom; }
    std::vector<std::unique_ptr<SR_Polygon>> const& GetPolygons() const { return m_polygons; }

    // A prepared polygon's rows beside it, so that rows it misses are
    // passed over without reading the polygon.
    struct Prepared
    {
        int top;
        int bottom;
        SR_Polygon const* polygon;
    };
    // The polygons that cover rows, front-most first, made by Prepare.
    std::vector<Prepared> const& GetPrepared() const { return m_rows; }

private:
    std::vector<std::unique_ptr<SR_Polygon>> m_polygons;
    std::vector<Prepared> m_rows; // front-most first, made by Prepare
    bool m_prepared = false;
    int m_top = INT_MAX;
    int m_bottom = INT_MIN;
};
