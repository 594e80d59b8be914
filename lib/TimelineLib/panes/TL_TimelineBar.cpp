/*
 * Turns the value of one slider into a timeline cell width, 5 to 30 pixels for slider values 0 to
 * 100, and tells listeners when the slider reports a change. Mouse positions come in relative to
 * the bar, are shifted into slider coordinates and passed on; the slider's notifications arrive in
 * OnNotified, which relays them as id 0. The width is stored nowhere but in the slider, so
 * GetCellWidth and SetCellWidth are two directions of one conversion and have to change together.
 */
#include "TL_TimelineBar.h"

#include "TL_BasicWindow.h"
#include "TL_Bitmap.h"
#include "TL_GraphicToolbox.h"

namespace {

constexpr int kTimelineZoomBitmap = 9;

} // namespace

TL_TimelineBar::TL_TimelineBar(TL_VisualControl* parent) : TL_GenericVisualControl(parent), m_slider(this)
{
    m_slider.SetNumberOfSteps(2);
    m_slider.SetStepValue(0, 0);
    m_slider.SetStepValue(1, 100);
    m_slider.SetContinuousMode(true);
    m_slider.AddListener(*this);
    m_slider.SetPosition(kSliderX, 0);
    // The base version leaves the slider at y 0; this class's own SetSize would move it to (0 - 1)
    // / 2 + 1 = 1.
    TL_GenericVisualControl::SetSize(m_slider.GetWidth() + kSliderX, m_slider.GetHeight());
}

TL_TimelineBar::~TL_TimelineBar() = default;

void TL_TimelineBar::SetSize(int width, int height)
{
    TL_GenericVisualControl::SetSize(width, height);
    m_slider.SetPosition(m_slider.GetPositionX(), (height - m_slider.GetHeight() - 1) / 2 + 1);
}

void TL_TimelineBar::SetBasicWindow(TL_BasicWindow* window)
{
    m_slider.SetBasicWindow(window);
    TL_GenericVisualControl::SetBasicWindow(window);
    // The bitmap came from the previous window's implementation, so it is dropped here and Draw
    // makes a new one from the new window.
    m_zoomBitmap.reset();
}

int TL_TimelineBar::GetCellWidth() const
{
    const int value = m_slider.GetSteppedCurrentValue();
    // Four slider units make one pixel: 0 gives 5, 28 gives 12, 100 gives 30. A negative value
    // falls back to the smallest width.
    return value < 0 ? kSmallestCellWidth : value / 4 + kSmallestCellWidth;
}

void TL_TimelineBar::SetCellWidth(int width)
{
    // Inverse of GetCellWidth: width 12 gives 48 - 20 = 28, which reads back as 28 / 4 + 5 = 12.
    m_slider.SetCurrentValue(4 * width - 4 * kSmallestCellWidth);
}

void TL_TimelineBar::OnNotified(TL_Notifier* notifier)
{
    if (notifier == &m_slider)
        NotifyListeners(0);
}

TL_VisualControl* TL_TimelineBar::OnLeftButtonDown(int x, int y, Flags flags)
{
    const int sx = x - m_slider.GetPositionX();
    const int sy = y - m_slider.GetPositionY();
    if (sx < 0 || sx >= m_slider.GetWidth() || sy < 0 || sy >= m_slider.GetHeight())
        return nullptr;
    return m_slider.OnLeftButtonDown(sx, sy, flags);
}

void TL_TimelineBar::OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture)
{
    // Unlike the press, this has no bounds test, so a drag that has left the slider still reaches
    // it.
    m_slider.OnLeftButtonUp(x - m_slider.GetPositionX(), y - m_slider.GetPositionY(), flags, capture);
}

void TL_TimelineBar::OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture)
{
    m_slider.OnMouseMove(x - m_slider.GetPositionX(), y - m_slider.GetPositionY(), flags, capture);
}

void TL_TimelineBar::OnMouseWheel(int x, int y, int delta, int orientation, Flags flags)
{
    m_slider.OnMouseWheel(x - m_slider.GetPositionX(), y - m_slider.GetPositionY(), delta, orientation,
                          flags);
}

void TL_TimelineBar::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
                          int height)
{
    const int barLeft = originX + GetPositionX();
    const int barTop = originY + GetPositionY();
    toolbox->DrawLine(barLeft, barTop, barLeft + GetWidth() - 1, barTop, toolbox->GetHilightColor(), 0);
    toolbox->DrawSolidRectangle(barLeft, barTop + 1, GetWidth(), GetHeight() - 1, toolbox->GetFaceColor());
    TL_BasicWindow* window = GetBasicWindow();
    // Made at the first draw that finds a window with an implementation; until then the bar is
    // drawn without the picture.
    if (!m_zoomBitmap && window && window->GetBasicImplementation())
        m_zoomBitmap = std::make_unique<TL_Bitmap>(
            window->GetBasicImplementation()->CreateBitmapImplementation(kTimelineZoomBitmap));
    if (m_zoomBitmap && m_zoomBitmap->GetImplementation())
        toolbox->DrawBitmap(barLeft + 5,
                            barTop + (GetHeight() - m_zoomBitmap->GetImplementation()->GetHeight()) / 2,
                            *m_zoomBitmap);
    m_slider.Draw(toolbox, barLeft, barTop, left - m_slider.GetPositionX(), top - m_slider.GetPositionY(),
                  width, height);
}
