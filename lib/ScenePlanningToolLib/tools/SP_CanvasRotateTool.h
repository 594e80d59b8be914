#pragma once
// The rotate tool of the scene views: turns pegs and elements about their pivots.

#include "SP_PlainCanvasTool.h"

class SP_CanvasRotateTool : public SP_PlainCanvasTool
{
};
