#pragma once
// A portion framed by a horizontal and a vertical native scroll bar, with an
// optional control at the left end of the horizontal bar. Bars and portion
// offsets stay in step whichever side moves.

#include "TL_PortionVisualControl.h"
#include "TL_ScrollBar.h"

class TL_ScrollVisualControl : public TL_ReferenceVisualControl
{
public:
    explicit TL_ScrollVisualControl(TL_VisualControl* parent);

    // The content shown by the portion.
    void SetReference(TL_VisualControl* content) override;
    // Not owned.
    void SetLeftBottomControl(TL_VisualControl* control);
    void SetSize(int width, int height) override;
    void SetPosition(int x, int y) override { TL_GenericVisualControl::SetPosition(x, y); }
    // Must come before the window's widget is made, or the bars get no widgets.
    void SetBasicWindow(TL_BasicWindow* window) override;

    void UpdateFromContentSize();
    void SetXScrollPosition(int position);
    void SetYScrollPosition(int position);
    int GetXScrollPosition() const { return m_horizontal.GetScrollPosition(); }
    int GetYScrollPosition() const { return m_vertical.GetScrollPosition(); }
    void SetXScrollIncrement(int step) { m_horizontal.SetScrollIncrement(step); }
    void SetYScrollIncrement(int step) { m_vertical.SetScrollIncrement(step); }
    int GetPortionWidth() const { return m_portion.GetWidth() + m_portion.GetXPortionPosition(); }
    int GetPortionHeight() const { return m_portion.GetHeight(); }
    void RefreshScrollablePortion() { m_portion.Refresh(); }
    bool IsInAutomaticScroll() const { return m_inAutomaticScroll; }

    TL_PortionVisualControl& GetPortion() { return m_portion; }
    TL_ScrollBar& GetHorizontalBar() { return m_horizontal; }
    TL_ScrollBar& GetVerticalBar() { return m_vertical; }

    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;
    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags flags) override;
    void OnRightButtonDown(int x, int y, Flags flags) override;
    void OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnLeftDoubleClick(int x, int y, Flags flags) override;
    void OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnMouseTimer(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnMouseWheel(int x, int y, int delta, int orientation, Flags flags) override;
    void OnContinueMouseOperation(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnPauseMouseOperation(TL_VisualControl* capture) override;

    using TL_ReferenceVisualControl::OnNotified;
    void OnNotified(TL_Notifier* notifier) override;

private:
    int StripTop() const { return GetHeight() - m_horizontal.GetOrientedWidth(); }

    TL_ScrollBar m_horizontal;
    TL_ScrollBar m_vertical;
    TL_PortionVisualControl m_portion;
    TL_VisualControl* m_leftBottom = nullptr;
    bool m_inAutomaticScroll = false;
};
