#pragma once
// The line through two points: slope and intercept (taken at the end with
// the smaller y).

#include "SR_Point.h"

struct SR_Segment
{
    SR_Point const& p0;
    SR_Point const& p1;

    float M() const { return (p1.y - p0.y) / (p1.x - p0.x); }
    float B(float m) const
    {
        SR_Point const& top = p0.y <= p1.y ? p0 : p1;
        return top.y - m * top.x;
    }
    float B() const { return B(M()); }
};
