#pragma once
// The grabber tool of the scene views: pans the view.

#include "SP_PlainCanvasTool.h"

class SP_CanvasGrabberTool : public SP_PlainCanvasTool
{
};
