#pragma once
// The shadow tool of the camera view: shapes a drop shadow effect.

#include "SP_PlainCanvasTool.h"

class SP_CanvasShadowTool : public SP_PlainCanvasTool
{
};
