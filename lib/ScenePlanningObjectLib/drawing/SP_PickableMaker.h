#pragma once
// The pick targets of the scene-planning views belong to the scene-planning
// tools above this library (SP_PickableObject and its kinds); the drawing
// objects have them made through this link, installed by the tools
// (UT_Link<SP_PickableMaker>). Without one, what is drawn while picking
// carries a bare pick target that names nothing. Each call answers a new
// object that the picking transform takes.

#include "GR_PickableObj.h"
#include "UT_Link.h"

class AS_BaseLevelElement;
class AS_DopeSheetLevelObj;

class SP_PickableMaker
{
public:
    virtual ~SP_PickableMaker() { UT_Link<SP_PickableMaker>::Withdraw(this); }

    // A level of the scene.
    virtual GR_PickableObj* MakeLevel(AS_DopeSheetLevelObj* level) const = 0;
    // A peg's motion path, or its pivot path.
    virtual GR_PickableObj* MakePegPath(AS_DopeSheetLevelObj* level, bool pivotPath) const = 0;
    virtual GR_PickableObj* MakeSplinePoint(AS_DopeSheetLevelObj* level, int pointNumber) const = 0;
    // A frame tick, or the current-frame ring; element: the element whose
    // ghost path the tick belongs to, or none.
    virtual GR_PickableObj* MakeFramePoint(AS_DopeSheetLevelObj* level, int frame,
                                           AS_BaseLevelElement* element) const = 0;
    virtual GR_PickableObj* MakeGhostSpline(AS_DopeSheetLevelObj* level,
                                            AS_BaseLevelElement* element) const = 0;
    virtual GR_PickableObj* MakeHandle(int handle, double parameter) const = 0;

    // What the installed maker makes, or a bare pick target without one.
    template <class Fn> static GR_PickableObj* Make(Fn make)
    {
        const SP_PickableMaker* maker = UT_Link<SP_PickableMaker>::Get();
        return maker ? make(*maker) : new GR_PickableObj;
    }
};
