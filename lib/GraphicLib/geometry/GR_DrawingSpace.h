#pragma once
// The drawing space: the square every coordinate of a drawing lies in, 200
// world sizes a side. Readers refuse points outside it, so that grids, halving
// and subdivision always work at magnitudes where their steps make progress.

#include <cmath>

inline constexpr double kGR_MaxCoordinate = 1.0e6;

// Finite and within the drawing space.
inline bool GR_IsDrawingCoordinate(double value)
{
    return std::isfinite(value) && std::abs(value) <= kGR_MaxCoordinate;
}
