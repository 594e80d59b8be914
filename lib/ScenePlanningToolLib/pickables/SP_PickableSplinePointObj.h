#pragma once
// A key point of a peg's motion path, by its point number.

#include "SP_PickableObject.h"

class SP_PickableSplinePointObj : public SP_PickableObject
{
public:
    SP_PickableSplinePointObj(AS_DopeSheetLevelObj* level, int pointNumber)
        : SP_PickableObject(level), m_pointNumber(pointNumber)
    {
    }
    int GetPointNumber() const { return m_pointNumber; }

    int GetPickingPriority() const override { return 3; }

private:
    int m_pointNumber;
};
