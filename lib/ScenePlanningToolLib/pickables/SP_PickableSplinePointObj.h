/*
 * Carries a level and a point number from the drawing pass to the tool, which gets both on a click
 * but only the number for the cursor.
 */
#pragma once
// A key point of a peg's motion path, by its point number.

#include "SP_PickableObject.h"

// Not an SP_PickableLevelObj, so code looking for the level behind a pick must test for this type
// separately.
class SP_PickableSplinePointObj : public SP_PickableObject
{
public:
    SP_PickableSplinePointObj(AS_DopeSheetLevelObj* level, int pointNumber)
        : m_level(level), m_pointNumber(pointNumber)
    {
    }
    AS_DopeSheetLevelObj* GetLevel() const { return m_level; }
    int GetPointNumber() const { return m_pointNumber; }

    void PerformSelection(SP_CanvasTool* tool) override
    {
        if (tool)
            tool->SetSelectedSplinePoint(m_level, m_pointNumber);
    }
    SP_CanvasTool::Cursor GetHoverCursor(SP_CanvasTool* tool) override
    {
        return tool ? tool->GetSplinePointHoverCursor(m_pointNumber) : SP_CanvasTool::kArrowCursor;
    }
    int GetPickingPriority() const override { return 3; }

private:
    AS_DopeSheetLevelObj* m_level; // not owned
    int m_pointNumber;
};
