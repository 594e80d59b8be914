#pragma once
// A frame tick of a motion path, or with AS_CellIterator::CURRENT_FRAME the
// current-frame ring. A tick drawn for an element's path selects that
// element's ghost path instead of the frame.

#include "AS_PegLevelBase.h"
#include "SP_PickableObject.h"

class AS_BaseLevelElement;

class SP_PickableFramePointObj : public SP_PickableObject
{
public:
    SP_PickableFramePointObj(AS_DopeSheetLevelObj* level, int frame, AS_BaseLevelElement* element)
        : m_level(level), m_peg(dynamic_cast<AS_PegLevelBase*>(level)), m_element(element), m_frame(frame)
    {
    }
    AS_DopeSheetLevelObj* GetLevel() const { return m_level; }
    AS_PegLevelBase* GetPeg() const { return m_peg; }
    AS_BaseLevelElement* GetElement() const { return m_element; }
    int GetFrame() const { return m_frame; }

    void PerformSelection(SP_CanvasTool* tool) override
    {
        if (!tool)
            return;
        if (m_element)
            tool->SetSelectedGhostSpline(m_level, m_element);
        else
            tool->SetSelectedFramePoint(m_level, m_frame);
    }
    SP_CanvasTool::Cursor GetHoverCursor(SP_CanvasTool* tool) override
    {
        return tool ? tool->GetFramePointHoverCursor(m_frame) : SP_CanvasTool::kArrowCursor;
    }
    int GetPickingPriority() const override { return 3; }

private:
    AS_DopeSheetLevelObj* m_level;  // not owned
    AS_PegLevelBase* m_peg;         // the level as a peg, or none
    AS_BaseLevelElement* m_element; // not owned, may be none
    int m_frame;
};
