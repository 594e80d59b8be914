#pragma once
// The scale tool of the scene views: scales pegs and elements.

#include "SP_PlainCanvasTool.h"

class SP_CanvasScaleTool : public SP_PlainCanvasTool
{
};
