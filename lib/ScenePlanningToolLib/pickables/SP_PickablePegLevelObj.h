/*
 * Makes either path of a peg select the peg itself: the flag changes the hover cursor, not what a
 * click selects.
 */
#pragma once
// A peg's motion path, or with the flag its pivot path.

#include "SP_PickableObject.h"

class SP_PickablePegLevelObj : public SP_PickableLevelObj
{
public:
    SP_PickablePegLevelObj(AS_DopeSheetLevelObj* level, bool pivotPath)
        : m_level(level), m_pivotPath(pivotPath)
    {
    }
    bool IsPivotPath() const { return m_pivotPath; }

    AS_DopeSheetLevelObj* GetLevelObj() const override { return m_level; }
    void PerformSelection(SP_CanvasTool* tool) override
    {
        if (tool)
            tool->SetSelectedPeg(m_level);
    }
    SP_CanvasTool::Cursor GetHoverCursor(SP_CanvasTool* tool) override
    {
        return tool ? tool->GetPegHoverCursor(m_pivotPath) : SP_CanvasTool::kArrowCursor;
    }
    // Lets a path win over the drawing it crosses (1) but lose to the points lying on it (3).
    int GetPickingPriority() const override { return 2; }

private:
    AS_DopeSheetLevelObj* m_level; // not owned
    bool m_pivotPath;
};
