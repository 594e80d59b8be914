#pragma once
// Device positions and counts made whole without overflow: a function far
// off the view, or a view zoomed far out, gives positions and counts beyond
// the integers (or not a number at all).

#include <algorithm>
#include <cmath>

inline int SUI_Pixel(double v)
{
    return std::isnan(v) ? 0 : int(std::clamp(v, -1e9, 1e9));
}

inline long long SUI_Whole(double v)
{
    return std::isnan(v) ? 0 : static_cast<long long>(std::clamp(v, -1e15, 1e15));
}
