#pragma once
// A rectangle of two corners, kept in the order given (nothing sorts them).

#include "GR_Point2d.h"

class GR_Rect2d
{
public:
    double x1 = 0.0, y1 = 0.0; // first corner
    double x2 = 0.0, y2 = 0.0; // second corner

    GR_Rect2d() = default;
    GR_Rect2d(GR_Point2d const& first, GR_Point2d const& second)
        : x1(first.x), y1(first.y), x2(second.x), y2(second.y)
    {
    }
    GR_Rect2d(float ax1, float ay1, float ax2, float ay2) : x1(ax1), y1(ay1), x2(ax2), y2(ay2) {}

    GR_Point2d GetFirst() const { return {x1, y1}; }
    GR_Point2d GetSecond() const { return {x2, y2}; }
    bool operator==(GR_Rect2d const&) const = default;
};
