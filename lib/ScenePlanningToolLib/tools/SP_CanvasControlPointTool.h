#pragma once
// The motion tool of the scene views: adds, moves and removes motion-path points.

#include "SP_PlainCanvasTool.h"

class SP_CanvasControlPointTool : public SP_PlainCanvasTool
{
};
