/*
 * Sends a click on a drawn effect to the tool's effect setter and gives the same effect out as a
 * plain level.
 */
#pragma once
// An effect element.

#include "AS_EffectLevel.h"
#include "SP_PickableObject.h"

// Keeps the inherited priority of 1, so a peg path (2) or a point (3) near the pointer wins.
class SP_PickableEffectLevelObj : public SP_PickableLevelObj
{
public:
    explicit SP_PickableEffectLevelObj(AS_EffectLevel* effect) : m_effect(effect) {}
    AS_EffectLevel* GetEffect() const { return m_effect; }

    AS_DopeSheetLevelObj* GetLevelObj() const override { return m_effect; }
    void PerformSelection(SP_CanvasTool* tool) override
    {
        if (tool)
            tool->SetSelectedEffectLevel(m_effect);
    }
    SP_CanvasTool::Cursor GetHoverCursor(SP_CanvasTool* tool) override
    {
        return tool ? tool->GetEffectHoverCursor() : SP_CanvasTool::kArrowCursor;
    }

private:
    AS_EffectLevel* m_effect; // not owned
};
