#pragma once
// Thrown, before anything changes, by path edits that would take a path past
// the points its 16-bit on-curve indexes can address. Callers split long strokes.

#include <stdexcept>

class GR_PathLimitError : public std::length_error
{
public:
    GR_PathLimitError() : std::length_error("GR_BezierPath2d: more than 65536 points") {}
};
