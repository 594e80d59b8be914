#pragma once
// Turns the view about its centre by the angle the pointer swept around it
// since the press, shown while dragging and applied at the release. While
// active it draws a turntable indicator over the view, turned as the view.

#include "DT_CanvasTool.h"

class DT_CanvasRotateTool : public DT_CanvasTool
{
public:
    using DT_CanvasTool::DT_CanvasTool;

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void ResetTool() override { m_dragging = false; }
    void Draw(CGraphicOps& ops) override { DrawTool(ops); }
    // The rotation indicator.
    void DrawTool(CGraphicOps& ops) override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override { return 45; }

    // The angle from the press point to the point around the centre, in
    // radians of the device space (y down); false when either point is the
    // centre.
    bool ComputeRotation(UT_Point const& point, float* angle) const;
    bool IsDragging() const { return m_dragging; }

private:
    bool m_dragging = false;
    UT_Point m_pressPoint;
    UT_Point m_centre;
};
