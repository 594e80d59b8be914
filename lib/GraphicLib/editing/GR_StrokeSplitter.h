#pragma once
// Keeps a stroke's path within the points a drawing file can count: a longer
// path becomes several strokes cut at on-curve points, each piece starting
// where the previous one ends.

#include "GR_StrokeData.h"

#include <cstddef>
#include <vector>

// The most points the path record of drawing files counts.
inline constexpr std::size_t kGR_MaxRecordPoints = 0xFFFF;

// The pieces of the stroke, in path order, each of at most maxPoints points
// (at least 4, so that a cubic segment fits); the stroke itself when it fits.
// The cutter flags stay on the stroke's own ends.
std::vector<GR_StrokeData> GR_SplitLongStroke(GR_StrokeData const& data,
                                              std::size_t maxPoints = kGR_MaxRecordPoints);
