#pragma once
// A peg's motion path, or with the flag its pivot path.

#include "SP_PickableObject.h"

class SP_PickablePegLevelObj : public SP_PickableObject
{
public:
    SP_PickablePegLevelObj(AS_DopeSheetLevelObj* level, bool pivotPath)
        : SP_PickableObject(level), m_pivotPath(pivotPath)
    {
    }
    bool IsPivotPath() const { return m_pivotPath; }

    int GetPickingPriority() const override { return 2; }

private:
    bool m_pivotPath;
};
