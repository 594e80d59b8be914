#pragma once
// One vertex of the triangulator's input: its position, its ring neighbours on
// its closed path and its neighbours in sweep order.

#include "GR_Point2d.h"

#include <cstdint>

class GR_TriangulationPoint
{
public:
    GR_Point2d point;
    std::int32_t m_prevOnPath = -1;
    std::int32_t m_nextOnPath = -1;
    std::int32_t m_nextInOrder = -1; // the next greater point
    std::int32_t m_prevInOrder = -1; // the next smaller point
    bool m_isCoincident = false;

    GR_TriangulationPoint() = default;
    explicit GR_TriangulationPoint(GR_Point2d const& p) : point(p) {}

    // Greater y is greater; on one row the point further left is greater, so
    // the sweep from the greatest point runs top to bottom, left to right.
    bool operator<(GR_TriangulationPoint const& o) const
    {
        return point.y < o.point.y || (point.y == o.point.y && point.x > o.point.x);
    }
    bool operator==(GR_TriangulationPoint const& o) const { return point == o.point; }
    bool operator>(GR_TriangulationPoint const& o) const { return !(*this < o) && !(*this == o); }
    bool operator<=(GR_TriangulationPoint const& o) const { return *this < o || *this == o; }
};
