#pragma once
// The zoom tool of the scene views (also held with Control+Space): a click
// zooms in one step about the point, a drag past 24 pixels zooms to the
// dragged rectangle, Option zooms out at the press, a double click zooms
// once more. Only the view changes; nothing is undoable.

#include "SP_CanvasTool.h"

class VL_View;

class SP_CanvasZoomTool : public SP_CanvasTool
{
public:
    static constexpr Cursor kZoomOutCursor = 43;
    static constexpr Cursor kZoomInCursor = 44;
    // A release within this many pixels of the press in x and y is a click.
    static constexpr int kClickPixels = 24;
    // Packed colours of the dragged rectangle, red in the low byte.
    static constexpr unsigned long kRectangleColour = 0x000000ul;
    static constexpr unsigned long kClickRectangleColour = 0xA0A0A0ul;

    ~SP_CanvasZoomTool() override = default;

    Cursor GetInteractiveCursor(SP_ToolContext& context, UT_Point const& point) override;
    void OnLButtonDown(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point,
                       float pressure) override;
    void OnLButtonUp(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const* points,
                     float const* pressures, unsigned int count) override;
    void OnLButtonDblClk(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnRButtonUp(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const&) override {}
    bool OnKeyDown(SP_ToolContext& context, PL_Keyboard::Key key, bool repeat) override;
    void Draw(CGraphicOps& ops) override;
    bool InInteractiveMode() override { return m_pressed; }
    void ResetTool(SP_ToolContext& context) override;

    // One step about the view point, then the view brought back into range.
    void PerformZoomAction(SP_ToolContext& context, UT_Point const& point, bool zoomOut);

    Cursor GetStoredCursor() const { return m_cursor; }
    bool IsPressed() const { return m_pressed; }
    // True while the dragged rectangle is small enough for a click.
    bool IsClickSized() const;

private:
    Cursor m_cursor = kZoomInCursor;
    bool m_pressed = false;
    bool m_zoomedAtPress = false;
    UT_Point m_pressPoint;
    UT_Point m_currentPoint;
    VL_View* m_pressView = nullptr; // not owned
    UT_Point m_lastPoint;
    PL_Keyboard::Flags m_lastFlags{false};
};
