#pragma once
// The paint-unpainted tool: the user draws a rectangle, or with Alt a free
// lasso, and every zone of the current drawing without a fill that lies in
// or under the shape is painted with the current colour, as a paint click
// inside it would paint it but without gap closing. One gesture is one undo
// step.

#include "DT_RecordingTool.h"
#include "GR_Point2d.h"

class GR_BezierPath2d;
class GR_Contour;

class DT_PaintUnpaintedTool : public DT_RecordingTool
{
public:
    explicit DT_PaintUnpaintedTool(DT_ToolContext& context) : DT_RecordingTool(context) {}

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override;

    // Paints the unpainted zones in or under the shape (drawing coordinates).
    void ModifySelectionPermenantly(GR_BezierPath2d const& shape) const;
    // A point inside the zone: the middle of the first two crossings of a
    // line through it, or near its first stroke's head; (0, 0) when none.
    static GR_Point2d FindPointInside(GR_Contour const& zone);
};
