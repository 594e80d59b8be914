#pragma once
// Orders points along a line through a contour, x then y or (ByY) y then x,
// and finds the first point inside: the midpoint of the first two distinct
// crossings of the line with the contour and its children.

#include "GR_Point2d.h"
#include "GR_Segment2d.h"

#include <optional>
#include <set>
#include <vector>

template <bool ByY> struct DirectionPointSort
{
    bool operator()(GR_Point2d const& a, GR_Point2d const& b) const
    {
        if constexpr (ByY)
            return a.y < b.y || (a.y == b.y && a.x < b.x);
        else
            return a.x < b.x || (a.x == b.x && a.y < b.y);
    }

    // No point when the crossings give fewer than two distinct points.
    static std::optional<GR_Point2d>
    GetFirstInsidePoint(std::vector<GR_Segment2d::Intersection> const& crossings)
    {
        std::set<GR_Point2d, DirectionPointSort> points;
        for (GR_Segment2d::Intersection const& crossing : crossings)
            points.insert(crossing.otherSide.point);
        if (points.size() < 2)
            return std::nullopt;
        auto it = points.begin();
        GR_Point2d const a = *it++;
        GR_Point2d const b = *it;
        return GR_Point2d((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
    }
};
