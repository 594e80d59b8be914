#pragma once
// The zoom tool of the scene views: zooms the view in and out.

#include "SP_PlainCanvasTool.h"

class SP_CanvasZoomTool : public SP_PlainCanvasTool
{
};
