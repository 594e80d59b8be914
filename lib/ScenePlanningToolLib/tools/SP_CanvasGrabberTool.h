#pragma once
// The grabber of the scene views (also held with Space): pans the view so
// that the point grabbed at the press stays under the pointer, at any zoom
// and rotation; the arrow keys pan by a quarter of the view. Only the view
// changes; nothing is undoable.

#include "GR_Point2d.h"
#include "SP_CanvasTool.h"

class SP_CanvasGrabberTool : public SP_CanvasTool
{
public:
    static constexpr Cursor kClosedHandCursor = 11;
    static constexpr Cursor kOpenHandCursor = 12;

    ~SP_CanvasGrabberTool() override = default;

    Cursor GetInteractiveCursor(SP_ToolContext&, UT_Point const&) override { return m_cursor; }
    void OnLButtonDown(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point,
                       float pressure) override;
    void OnLButtonUp(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const* points,
                     float const* pressures, unsigned int count) override;
    void OnLButtonDblClk(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const&) override {}
    void OnRButtonUp(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const&) override {}
    bool OnKeyDown(SP_ToolContext& context, PL_Keyboard::Key key, bool repeat) override;
    bool InInteractiveMode() override { return m_pressed; }
    void ResetTool(SP_ToolContext& context) override;

    bool IsPressed() const { return m_pressed; }

private:
    Cursor m_cursor = kOpenHandCursor;
    GR_Point2d m_press;
    bool m_pressed = false;
    UT_Point m_lastPoint;
    PL_Keyboard::Flags m_lastFlags{false};
};
