#pragma once
// The ghost of a peg's motion path drawn for one of its elements; only the
// select tool takes it up.

#include "SP_CanvasSelectTool.h"
#include "SP_PickableObject.h"

class AS_BaseLevelElement;

class SP_PickableGhostSpline : public SP_PickableObject
{
public:
    static constexpr SP_CanvasTool::Cursor kDragCursor = 3;

    SP_PickableGhostSpline(AS_DopeSheetLevelObj* level, AS_BaseLevelElement* element)
        : m_level(level), m_element(element)
    {
    }
    AS_DopeSheetLevelObj* GetLevel() const { return m_level; }
    AS_BaseLevelElement* GetElement() const { return m_element; }

    void PerformSelection(SP_CanvasTool* tool) override
    {
        if (dynamic_cast<SP_CanvasSelectTool*>(tool))
            tool->SetSelectedGhostSpline(m_level, m_element);
    }
    SP_CanvasTool::Cursor GetHoverCursor(SP_CanvasTool* tool) override
    {
        return dynamic_cast<SP_CanvasSelectTool*>(tool) ? kDragCursor : SP_CanvasTool::kArrowCursor;
    }

private:
    AS_DopeSheetLevelObj* m_level;  // not owned
    AS_BaseLevelElement* m_element; // not owned
};
