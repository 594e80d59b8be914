#pragma once
// What a click in the camera, top or side view finds: a level of the scene or
// a piece of one, registered with the picking transform while it is drawn.
// It tells the tool which selection setter it triggers and which hover
// cursor it shows; given no tool it selects nothing and shows the arrow.

#include "GR_PickableObj.h"
#include "SP_CanvasTool.h"

class SP_PickableObject : public GR_PickableObj
{
public:
    virtual void PerformSelection(SP_CanvasTool* tool) = 0;
    virtual SP_CanvasTool::Cursor GetHoverCursor(SP_CanvasTool* tool) = 0;
    // Among targets near the pointer the highest wins: points (3) over pegs
    // (2) over everything else (1).
    virtual int GetPickingPriority() const { return 1; }
};

// A target that stands for a level.
class SP_PickableLevelObj : public SP_PickableObject
{
public:
    virtual AS_DopeSheetLevelObj* GetLevelObj() const = 0;
};
