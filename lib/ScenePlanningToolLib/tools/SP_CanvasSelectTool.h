#pragma once
// The select tool of the scene views: picks and moves elements, pegs, cameras and motion points.

#include "SP_PlainCanvasTool.h"

class SP_CanvasSelectTool : public SP_PlainCanvasTool
{
};
