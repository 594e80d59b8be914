#pragma once
// The brush: at the release the recorded stroke becomes filled outlines in a
// new brush layer on top of the drawing, as one undo step; in an empty cell
// the drawing is created with it and goes again with its undo.

#include "DT_BrushTool.h"

class CFreehandTool : public DT_BrushTool
{
public:
    explicit CFreehandTool(DT_ToolContext& context) : DT_BrushTool(context) {}

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override { return 15; }

private:
    void Commit(std::vector<GR_StrokeData*>& outlines);
    void RedrawView();
};
