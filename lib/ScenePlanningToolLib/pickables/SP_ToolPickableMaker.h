#pragma once
// Makes the pick targets of the scene-planning views for the drawing objects
// of the scene-planning model (SP_PickableMaker); installed for its lifetime.

#include "SP_PickableMaker.h"

class SP_ToolPickableMaker : public SP_PickableMaker
{
public:
    SP_ToolPickableMaker() : m_link(this) {}
    SP_ToolPickableMaker(const SP_ToolPickableMaker&) = delete;
    SP_ToolPickableMaker& operator=(const SP_ToolPickableMaker&) = delete;

    GR_PickableObj* MakeLevel(AS_DopeSheetLevelObj* level) const override;
    GR_PickableObj* MakePegPath(AS_DopeSheetLevelObj* level, bool pivotPath) const override;
    GR_PickableObj* MakeSplinePoint(AS_DopeSheetLevelObj* level, int pointNumber) const override;
    GR_PickableObj* MakeFramePoint(AS_DopeSheetLevelObj* level, int frame,
                                   AS_BaseLevelElement* element) const override;
    GR_PickableObj* MakeGhostSpline(AS_DopeSheetLevelObj* level, AS_BaseLevelElement* element) const override;
    GR_PickableObj* MakeHandle(int handle, double parameter) const override;

private:
    UT_Link<SP_PickableMaker>::Scope m_link;
};
