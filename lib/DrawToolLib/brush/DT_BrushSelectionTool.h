#pragma once
// A brush whose stroke is not added to the drawing. The eraser paints in the
// background colour the drawing view shows and, at the release, cuts the
// traced area out of every layer it touches, as one undo step; it never
// creates a drawing, and while it is current the eraser pen is the current
// pen. The brush selection only shows a transparent trace.

#include "DT_BrushTool.h"

class DT_BrushSelectionTool : public DT_BrushTool
{
public:
    enum BrushType { kBrushSelection = 1, kEraser = 2 };

    DT_BrushSelectionTool(BrushType kind, DT_ToolContext& context) : DT_BrushTool(context), m_kind(kind) {}
    ~DT_BrushSelectionTool() override;

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void ResetTool() override;
    void ActivateTool() override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override { return m_kind == kEraser ? 46 : 47; }

    BrushType GetKind() const { return m_kind; }
    // The colour the drawing view shows behind the drawing.
    static VS_RGBA BackgroundColor();

private:
    void Erase();

    BrushType m_kind;
};
