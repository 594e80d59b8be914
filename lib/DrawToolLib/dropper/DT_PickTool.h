#pragma once
// The dropper: a click on a painted zone or a line of the current drawing
// makes that zone's fill colour, or that line's colour, the program's
// current colour and tells every pen style observer. A gradient or texture
// gives its own id, not the pixel's colour; a corrected colour (a band of
// softened edges) gives the colour it was made from. It changes no drawing,
// records nothing and works on locked drawings too.

#include "CDrawTool.h"
#include "UT_Point.h"

class DT_PickTool : public CDrawTool
{
public:
    explicit DT_PickTool(DT_ToolContext& context);

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    // Invalidates the canvas.
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void ResetTool() override {}
    void Draw(CGraphicOps& ops) override {}
    // "pick_col.png".
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override { return 25; }
    bool LockedDrawingAware() const override { return true; }

    // The colour id of the zone or line drawn exactly at the view pixel, a
    // correction given as the colour it corrects; UT_Id(-1) for none.
    CM_ColorId_t PickColorAt(UT_Point const& point) const;

private:
    UT_Point m_point; // kept; nothing reads it
};
