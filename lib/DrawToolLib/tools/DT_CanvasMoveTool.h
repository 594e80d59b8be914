#pragma once
// The grabber (the hand): a drag pans the view by the distance the pointer
// travelled, shown while dragging and applied at the release.

#include "DT_CanvasTool.h"

class DT_CanvasMoveTool : public DT_CanvasTool
{
public:
    using DT_CanvasTool::DT_CanvasTool;

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void ResetTool() override { m_dragging = false; }
    void Draw(CGraphicOps& ops) override {}
    void DrawTool(CGraphicOps& ops) override {}
    // The closed hand while dragging, else the open one.
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override { return m_dragging ? 11 : 12; }

    bool IsDragging() const { return m_dragging; }

private:
    // The pan from the press point to the point, in the view's offset units.
    static GR_Vector2d Pan(CGraphicOps const& ops, UT_Point const& from, UT_Point const& to);

    bool m_dragging = false;
    UT_Point m_pressPoint;
};
