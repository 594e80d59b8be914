/*
 * Holds the element under its own type, so the tool's setter takes it without a cast, while
 * GetLevelObj gives out the same pointer as a plain level for code that only asks which level was
 * hit.
 */
#pragma once
// A drawing element or media link.

#include "AS_BaseLevelElement.h"
#include "SP_PickableObject.h"

class SP_PickableBaseLevelObj : public SP_PickableLevelObj
{
public:
    explicit SP_PickableBaseLevelObj(AS_BaseLevelElement* element) : m_element(element) {}
    AS_BaseLevelElement* GetElement() const { return m_element; }

    AS_DopeSheetLevelObj* GetLevelObj() const override { return m_element; }
    void PerformSelection(SP_CanvasTool* tool) override
    {
        if (tool)
            tool->SetSelectedBaseLevelElement(m_element);
    }
    SP_CanvasTool::Cursor GetHoverCursor(SP_CanvasTool* tool) override
    {
        return tool ? tool->GetDrawingHoverCursor(m_element) : SP_CanvasTool::kArrowCursor;
    }

private:
    AS_BaseLevelElement* m_element; // not owned
};
