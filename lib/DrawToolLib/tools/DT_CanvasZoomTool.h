#pragma once
// Zooms the view: a click zooms one level in about the clicked point (out
// with Option), a drag zooms onto the rectangle dragged, drawn as a rubber
// band on the view's overlay. Option at the press zooms out at once. A
// pointer that never left 10 pixels around the press, or came back within
// 3, makes a click.

#include "DT_CanvasTool.h"

#include <memory>

class DT_RectRecorder;

class DT_CanvasZoomTool : public DT_CanvasTool
{
public:
    explicit DT_CanvasZoomTool(DT_ToolContext& context);
    ~DT_CanvasZoomTool() override;

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    // Each click of the pair zooms.
    void OnLButtonDblClk(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void ResetTool() override { m_pressed = false; }
    void Draw(CGraphicOps& ops) override { DrawTool(ops); }
    void DrawTool(CGraphicOps& ops) override {}
    // Zoom out while Option is held before a press or after a press without
    // a rubber band, else zoom in.
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override;

    bool IsPressed() const { return m_pressed; }
    DT_RectRecorder const* GetRecorder() const { return m_recorder.get(); }

private:
    void DrawRubberBand();

    std::unique_ptr<DT_RectRecorder> m_recorder; // from press to release of a drag
    bool m_pressed = false;
    UT_Point m_pressPoint;
    bool m_dragged = false;
};
