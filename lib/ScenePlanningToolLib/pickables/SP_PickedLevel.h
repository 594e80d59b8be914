#pragma once
// The level a picked object stands for: a level itself, or the level of a
// point of its path; null for other picks.

#include "SP_PickableFramePointObj.h"
#include "SP_PickableObject.h"
#include "SP_PickableSplinePointObj.h"

inline AS_DopeSheetLevelObj* SP_PickedLevel(SP_PickableObject* picked)
{
    if (auto* level = dynamic_cast<SP_PickableLevelObj*>(picked))
        return level->GetLevelObj();
    if (auto* point = dynamic_cast<SP_PickableFramePointObj*>(picked))
        return point->GetLevel();
    if (auto* point = dynamic_cast<SP_PickableSplinePointObj*>(picked))
        return point->GetLevel();
    return nullptr;
}
