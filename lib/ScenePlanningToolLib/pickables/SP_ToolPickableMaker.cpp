/*
 * Turns the drawing code's requests into new pick targets. Each call allocates one and keeps no
 * pointer to it, so its lifetime is up to the receiver. Only MakeLevel has a choice to make, by
 * the dynamic type of the level; the others pass their arguments on unchecked.
 */
#include "SP_ToolPickableMaker.h"

#include "SP_PickableBaseLevelObj.h"
#include "SP_PickableCameraLevelObj.h"
#include "SP_PickableEffectLevelObj.h"
#include "SP_PickableFramePointObj.h"
#include "SP_PickableGhostSpline.h"
#include "SP_PickableHandle.h"
#include "SP_PickablePegLevelObj.h"
#include "SP_PickableSplinePointObj.h"

GR_PickableObj* SP_ToolPickableMaker::MakeLevel(AS_DopeSheetLevelObj* level) const
{
    // Elements include media links; anything else stands as a camera, or as
    // nothing when it is none.
    if (auto* element = dynamic_cast<AS_BaseLevelElement*>(level))
        return new SP_PickableBaseLevelObj(element);
    if (auto* effect = dynamic_cast<AS_EffectLevel*>(level))
        return new SP_PickableEffectLevelObj(effect);
    // A sound level, for one, fails all three casts: the result is still a target, never null, but
    // its GetLevelObj returns null.
    return new SP_PickableCameraLevelObj(dynamic_cast<AS_CameraLevelObj*>(level));
}

GR_PickableObj* SP_ToolPickableMaker::MakePegPath(AS_DopeSheetLevelObj* level, bool pivotPath) const
{
    return new SP_PickablePegLevelObj(level, pivotPath);
}

GR_PickableObj* SP_ToolPickableMaker::MakeSplinePoint(AS_DopeSheetLevelObj* level, int pointNumber) const
{
    return new SP_PickableSplinePointObj(level, pointNumber);
}

GR_PickableObj* SP_ToolPickableMaker::MakeFramePoint(AS_DopeSheetLevelObj* level, int frame,
                                                     AS_BaseLevelElement* element) const
{
    // The element may be null; it decides whether a click selects the frame or the element's ghost
    // path.
    return new SP_PickableFramePointObj(level, frame, element);
}

GR_PickableObj* SP_ToolPickableMaker::MakeGhostSpline(AS_DopeSheetLevelObj* level,
                                                      AS_BaseLevelElement* element) const
{
    return new SP_PickableGhostSpline(level, element);
}

GR_PickableObj* SP_ToolPickableMaker::MakeHandle(int handle, double parameter) const
{
    return new SP_PickableHandle(handle, parameter);
}
