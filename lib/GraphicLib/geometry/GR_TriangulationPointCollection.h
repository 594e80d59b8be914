#pragma once
// The triangulator's points: one ring per closed path, and one list of all
// points in sweep order, kept sorted as points arrive.

#include "GR_TriangulationPoint.h"

#include <cstdint>
#include <vector>

class GR_TriangulationPointCollection
{
public:
    std::vector<GR_TriangulationPoint> points;
    std::int32_t m_lastAdded = -1;
    std::int32_t m_lowest = -1;
    std::int32_t m_highest = -1;
    std::int32_t m_pathStart = 0;

    GR_TriangulationPointCollection();

    void Clear();
    // Reserves room for 4,096 points when empty, doubles the room when full.
    void Reserve();
    void BeginPath();
    // Puts p on the 1/1024 grid and appends it to the current path. Returns its
    // index, or 0 when it repeats the point added just before (and is dropped).
    std::int32_t AddPoint(GR_Point2d p);
    // Closes the ring of the current path.
    void EndPath();

    std::int32_t GetSize() const { return static_cast<std::int32_t>(points.size()); }
    GR_TriangulationPoint& operator[](std::int32_t i) { return points[static_cast<std::size_t>(i)]; }
    GR_TriangulationPoint const& operator[](std::int32_t i) const
    {
        return points[static_cast<std::size_t>(i)];
    }

private:
    std::int32_t FindSearchStart(GR_Point2d const& p) const;
};
