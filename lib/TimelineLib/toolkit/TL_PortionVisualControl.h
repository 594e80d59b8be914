/*
 * Shows part of a content control by translating between two coordinate systems: viewport points
 * gain the offsets on their way to the content, and content rectangles lose them on the way back.
 * Mouse events are forwarded if they fall inside the viewport or belong to a drag begun in it.
 * Such a drag near an edge keeps the window's timer running, and each tick moves the offsets and
 * notifies the listeners.
 */
#pragma once
// A viewport on a larger content control, shown from an offset; it scrolls
// by itself while a drag of its own stays near its edges.

#include "TL_VisualControl.h"

class TL_PortionVisualControl : public TL_ReferenceVisualControl
{
public:
    // Serves both as the width of the edge zone and as the distance scrolled per timer tick.
    static constexpr int kAutoScrollMargin = 30;

    explicit TL_PortionVisualControl(TL_VisualControl* parent) : TL_ReferenceVisualControl(parent) {}

    // Its own viewport only: the content keeps its size and position.
    void SetSize(int width, int height) override { TL_GenericVisualControl::SetSize(width, height); }
    void SetPosition(int x, int y) override { TL_GenericVisualControl::SetPosition(x, y); }

    // Stored as given: no clamping, refresh or notification.
    void SetXPortionPosition(int x) { m_xOffset = x; }
    void SetYPortionPosition(int y) { m_yOffset = y; }
    int GetXPortionPosition() const { return m_xOffset; }
    int GetYPortionPosition() const { return m_yOffset; }

    UT_Rect GetVisibleRectangle(const UT_Rect& rect) const override;
    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;
    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags flags) override;
    void OnLeftDoubleClick(int x, int y, Flags flags) override;
    void OnRightButtonDown(int x, int y, Flags flags) override;
    void FillMenu(TL_Menu& menu, int x, int y) override;
    void OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnContinueMouseOperation(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnPauseMouseOperation(TL_VisualControl* capture) override;
    void OnMouseTimer(int x, int y, Flags flags, TL_VisualControl* capture) override;

    using TL_ReferenceVisualControl::OnNotified;
    // Notifications that arrive through this overload end here and are not passed on.
    void OnNotified(TL_Notifier*) override {}

private:
    bool Inside(int x, int y) const { return x >= 0 && x < GetWidth() && y >= 0 && y < GetHeight(); }
    bool InInnerArea(int x, int y) const;
    bool IsOwnOperation(TL_VisualControl* capture) const;
    void StartTimer();
    void StopTimer();

    int m_xOffset = 0;
    int m_yOffset = 0;
};
