#pragma once
// Two tools over one dragged free line. The stroke tool adds the line as a
// zero-width stroke (seen only while strokes are shown) in a new stroke layer
// on top, dividing or closing zones for painting without showing in the
// drawing. The cutter line tool cuts with it instead: every layer whose box
// the line meets has its strokes split where the line crosses them. One
// gesture is one undo step.

#include "DT_RecordingTool.h"

class DT_StrokeTool : public DT_RecordingTool
{
public:
    enum StrokeToolType : int { kStroke = 0, kCutter = 1 };

    // The fit of the dragged line, in view pixels.
    static constexpr double kFitTolerance = 2.0;

    DT_StrokeTool(StrokeToolType type, DT_ToolContext& context) : DT_RecordingTool(context), m_type(type) {}

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override { return m_type == kCutter ? 17 : 18; }

    StrokeToolType GetType() const { return m_type; }

private:
    StrokeToolType m_type;
};
