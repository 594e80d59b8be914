#pragma once
// The skew tool of the camera view: skews pegs and elements about their pivots.

#include "SP_PlainCanvasTool.h"

class SP_CanvasSkewTool : public SP_PlainCanvasTool
{
};
