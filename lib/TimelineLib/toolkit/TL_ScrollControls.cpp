// Native scroll bars, portions that scroll by themselves during a drag, and
// the scroll control that keeps the two in step.

#include "TL_BasicWindow.h"
#include "TL_GraphicToolbox.h"
#include "TL_PortionVisualControl.h"
#include "TL_ScrollBar.h"
#include "TL_ScrollVisualControl.h"

#include <algorithm>

// The base call comes first because Bar() looks up the implementation through it. The new bar then
// receives the orientation chosen at construction, which is the one setting kept on this side.
void TL_ScrollBar::SetImplementation(TL_VisualControlImplementation* implementation)
{
    TL_NativeVisualControl::SetImplementation(implementation);
    if (TL_ScrollBarImplementation* bar = Bar())
        bar->SetOrientation(m_orientation);
}

// The cast yields null both for a missing implementation and for one of another type, so a single
// test in each forwarding method covers both cases.
TL_ScrollBarImplementation* TL_ScrollBar::Bar() const
{
    return dynamic_cast<TL_ScrollBarImplementation*>(GetImplementation());
}

// Without a bar the value is lost, not saved for a later implementation; the other setters below
// behave the same way.
void TL_ScrollBar::SetRange(int range)
{
    if (TL_ScrollBarImplementation* bar = Bar())
        bar->SetRange(range);
}

int TL_ScrollBar::GetScrollPosition() const
{
    const TL_ScrollBarImplementation* bar = Bar();
    return bar ? bar->GetScrollPosition() : 0;
}

void TL_ScrollBar::SetBarSize(int size)
{
    if (TL_ScrollBarImplementation* bar = Bar())
        bar->SetBarSize(size);
}

void TL_ScrollBar::SetScrollPosition(int position)
{
    if (TL_ScrollBarImplementation* bar = Bar())
        bar->SetScrollPosition(position);
}

void TL_ScrollBar::SetScrollIncrement(int step)
{
    if (TL_ScrollBarImplementation* bar = Bar())
        bar->SetScrollIncrement(step);
}

int TL_ScrollBar::GetOrientedWidth() const
{
    const TL_ScrollBarImplementation* bar = Bar();
    return bar ? bar->GetOrientedWidth() : 0;
}

// Turns a rectangle in content coordinates into the part of it seen in the viewport. With offset
// 100 and width 200, a span of 50 to 150 moves to -50 to 50 and is cut to 0 to 50.
UT_Rect TL_PortionVisualControl::GetVisibleRectangle(const UT_Rect& rect) const
{
    UT_Rect moved = rect;
    moved.OffsetRect(-m_xOffset, -m_yOffset);
    moved.left = std::clamp(moved.left, 0, GetWidth());
    // The lower bound is the left edge already clamped, so a rectangle wholly outside collapses to
    // an empty one instead of turning inside out: 300 to 400 in a width of 200 becomes 200 to 200.
    moved.right = std::clamp(moved.right, moved.left, GetWidth());
    moved.top = std::clamp(moved.top, 0, GetHeight());
    moved.bottom = std::clamp(moved.bottom, moved.top, GetHeight());
    return moved;
}

// Draws the content shifted by the offsets, with the window's mask narrowed to the viewport
// meanwhile so that the content cannot paint over its neighbours. The width asked for is ignored
// in favour of the whole viewport width.
void TL_PortionVisualControl::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top,
                                   int, int height)
{
    TL_VisualControl* content = GetReference();
    if (!content)
        return;
    TL_BasicWindow* window = GetBasicWindow();
    // Kept so that the mask can be put back at the end; whatever is drawn next relies on the wider
    // one.
    const UT_Rect kept = window ? window->GetRectangleMask() : UT_Rect();
    if (window) {
        const int x = originX + GetPositionX();
        const int y = originY + GetPositionY();
        // The intersection with the existing mask lets nested portions only narrow the area, never
        // widen it.
        UT_Rect mask(std::max(kept.left, x), std::max(kept.top, y), std::min(kept.right, x + GetWidth()),
                     std::min(kept.bottom, y + GetHeight()));
        // Without an overlap the right edge would lie before the left; this makes the mask empty
        // instead.
        mask.right = std::max(mask.right, mask.left);
        mask.bottom = std::max(mask.bottom, mask.top);
        window->SetRectangleMask(mask);
    }
    // The origin moves back by the offset while the requested area moves forward by it. With
    // origin 10, offset 100 and both positions 0, the content starts at -90, so its column 100
    // lands on 10, the viewport's left edge.
    content->Draw(toolbox, originX + GetPositionX() - m_xOffset, originY + GetPositionY() - m_yOffset,
                  left + m_xOffset, top + m_yOffset, GetWidth(), height);
    if (window)
        window->SetRectangleMask(kept);
}

// The area where a drag does not scroll. For a width of 200 it covers x from 30 to 169; a viewport
// 60 or less wide or high has no inner area at all.
bool TL_PortionVisualControl::InInnerArea(int x, int y) const
{
    return x > kAutoScrollMargin - 1 && x < GetWidth() - kAutoScrollMargin && y > kAutoScrollMargin - 1 &&
           y < GetHeight() - kAutoScrollMargin;
}

// A captured control counts if it lies below this portion in the tree. With no capture, any object
// being dragged in the window counts, wherever the drag began, so a drop target scrolls too.
bool TL_PortionVisualControl::IsOwnOperation(TL_VisualControl* capture) const
{
    if (capture)
        return IsAncestorOf(*capture);
    TL_BasicWindow* window = GetBasicWindow();
    return window && window->GetDragObject();
}

void TL_PortionVisualControl::StartTimer()
{
    if (GetBasicWindow())
        GetBasicWindow()->StartTimer();
}

void TL_PortionVisualControl::StopTimer()
{
    if (GetBasicWindow())
        GetBasicWindow()->StopTimer();
}

// The content's answer is handed back unchanged, so the control that takes the press can be one
// deep inside the content. Null means that the press fell outside or that there is no content.
TL_VisualControl* TL_PortionVisualControl::OnLeftButtonDown(int x, int y, Flags flags)
{
    if (!Inside(x, y) || !GetReference())
        return nullptr;
    return GetReference()->OnLeftButtonDown(x + m_xOffset, y + m_yOffset, flags);
}

void TL_PortionVisualControl::OnLeftDoubleClick(int x, int y, Flags flags)
{
    if (Inside(x, y) && GetReference())
        GetReference()->OnLeftDoubleClick(x + m_xOffset, y + m_yOffset, flags);
}

void TL_PortionVisualControl::OnRightButtonDown(int x, int y, Flags flags)
{
    if (GetReference())
        GetReference()->OnRightButtonDown(x + m_xOffset, y + m_yOffset, flags);
}

void TL_PortionVisualControl::FillMenu(TL_Menu& menu, int x, int y)
{
    if (GetReference())
        GetReference()->FillMenu(menu, x + m_xOffset, y + m_yOffset);
}

void TL_PortionVisualControl::OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture)
{
    // Ownership is settled once, before the content handles the release, because that may end the
    // drag.
    const bool own = IsOwnOperation(capture);
    if (own)
        StopTimer();
    // A drag of its own may end beyond the viewport, and the content still has to hear of the
    // release.
    if ((own || Inside(x, y)) && GetReference())
        GetReference()->OnLeftButtonUp(x + m_xOffset, y + m_yOffset, flags, capture);
}

void TL_PortionVisualControl::OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture)
{
    const bool own = IsOwnOperation(capture);
    // Positions outside the viewport are not in the inner area either, so dragging past an edge
    // keeps the timer running.
    if (own) {
        if (InInnerArea(x, y))
            StopTimer();
        else
            StartTimer();
    }
    if ((own || Inside(x, y)) && GetReference())
        GetReference()->OnMouseMove(x + m_xOffset, y + m_yOffset, flags, capture);
}

void TL_PortionVisualControl::OnContinueMouseOperation(int x, int y, Flags flags, TL_VisualControl* capture)
{
    // Resuming over an edge starts the timer again without waiting for a mouse move; in the inner
    // area it is left as it is.
    const bool own = IsOwnOperation(capture);
    if (own && !InInnerArea(x, y))
        StartTimer();
    if ((own || Inside(x, y)) && GetReference())
        GetReference()->OnContinueMouseOperation(x + m_xOffset, y + m_yOffset, flags, capture);
}

void TL_PortionVisualControl::OnPauseMouseOperation(TL_VisualControl* capture)
{
    if (IsOwnOperation(capture))
        StopTimer();
    // The content is told of the pause whether or not the operation is this portion's own.
    if (GetReference())
        GetReference()->OnPauseMouseOperation(capture);
}

// One step of automatic scrolling: works out new offsets from the edge the mouse is near, applies
// them if they differ, then lets the content react. Ticks for other operations are ignored.
void TL_PortionVisualControl::OnMouseTimer(int x, int y, Flags flags, TL_VisualControl* capture)
{
    if (!IsOwnOperation(capture))
        return;
    TL_VisualControl* content = GetReference();
    const int contentWidth = content ? content->GetWidth() : 0;
    const int contentHeight = content ? content->GetHeight() : 0;
    // The furthest offset that still fills the viewport: 500 of content in 200 gives 300, and
    // content smaller than the viewport gives 0.
    const int maxX = std::max(0, contentWidth - GetWidth());
    const int maxY = std::max(0, contentHeight - GetHeight());
    int newX = m_xOffset;
    int newY = m_yOffset;
    if (x < kAutoScrollMargin && m_xOffset > 0) {
        // May go below 0, for example from 20 to -10; the clamp below brings it back to 0.
        newX = m_xOffset - kAutoScrollMargin;
    } else if (InInnerArea(x, y)) {
        // The mouse has left the edge zone, so scrolling ends and the content does not get this
        // tick.
        StopTimer();
        return;
    } else if (x >= GetWidth() - kAutoScrollMargin) {
        // Negative when the content is narrower than the viewport, as in 150 - 200 = -50; the
        // clamp turns that into 0 too.
        newX = std::min(m_xOffset + kAutoScrollMargin, contentWidth - GetWidth());
    }
    if (y < kAutoScrollMargin && m_yOffset > 0)
        newY = m_yOffset - kAutoScrollMargin;
    else if (y >= GetHeight() - kAutoScrollMargin)
        newY = std::min(m_yOffset + kAutoScrollMargin, contentHeight - GetHeight());
    newX = std::clamp(newX, 0, maxX);
    newY = std::clamp(newY, 0, maxY);
    // At the end of the content nothing changes, so neither a redraw nor a notification follows,
    // though the timer goes on.
    if (newX != m_xOffset || newY != m_yOffset) {
        m_xOffset = newX;
        m_yOffset = newY;
        Refresh();
        NotifyListeners(0);
    }
    // Uses the offsets just updated, so the content sees the point now under the mouse and a
    // selection or drag can grow while the mouse stands still.
    if (content)
        content->OnMouseTimer(x + m_xOffset, y + m_yOffset, flags, capture);
}

// The portion is this control's own reference and the caller's content goes one level deeper,
// inside the portion. Listening to both bars is what brings their movements to OnNotified.
TL_ScrollVisualControl::TL_ScrollVisualControl(TL_VisualControl* parent)
    : TL_ReferenceVisualControl(parent), m_horizontal(this, TL_ScrollBarImplementation::eHorizontal),
      m_vertical(this, TL_ScrollBarImplementation::eVertical), m_portion(this)
{
    // The qualified call matters: this class's own SetReference would hand the portion to itself
    // as content.
    TL_ReferenceVisualControl::SetReference(&m_portion);
    m_horizontal.AddListener(*this);
    m_vertical.AddListener(*this);
}

void TL_ScrollVisualControl::SetReference(TL_VisualControl* content)
{
    m_portion.SetReference(content);
}

// Parent and window are set here because the control may be added after the window is known; a
// later window reaches it through SetBasicWindow.
void TL_ScrollVisualControl::SetLeftBottomControl(TL_VisualControl* control)
{
    m_leftBottom = control;
    if (control) {
        control->SetParent(this);
        control->SetBasicWindow(GetBasicWindow());
    }
}

void TL_ScrollVisualControl::SetBasicWindow(TL_BasicWindow* window)
{
    TL_ReferenceVisualControl::SetBasicWindow(window);
    // Every call with a usable window asks for a new pair of bars. Their thicknesses read as 0
    // before this, and ranges and bar sizes set earlier are not carried over, so the layout has to
    // follow it.
    if (window && window->GetBasicImplementation()) {
        m_horizontal.SetImplementation(window->GetBasicImplementation()->CreateScrollBarImplementation());
        m_vertical.SetImplementation(window->GetBasicImplementation()->CreateScrollBarImplementation());
    }
    // The corner control is not the base's reference, so it is given the window separately.
    if (m_leftBottom)
        m_leftBottom->SetBasicWindow(window);
}

// Divides the area into portion, bars and corner control. For 300 x 200 with bars 16 thick and a
// corner control 50 wide, the portion gets 284 x 184, the horizontal bar is 234 long starting 50
// in, and the vertical bar is 184 high.
void TL_ScrollVisualControl::SetSize(int w, int h)
{
    TL_GenericVisualControl::SetSize(w, h);
    const int th = m_horizontal.GetOrientedWidth();
    const int tv = m_vertical.GetOrientedWidth();
    const int lw = m_leftBottom ? m_leftBottom->GetWidth() : 0;
    const int x = GetPositionX();
    const int y = GetPositionY();
    m_portion.SetSize(w - tv, h - th);
    // Portion and corner control are placed relative to this control, whereas the bars below
    // include this control's own position.
    m_portion.SetPosition(0, 0);
    m_horizontal.SetSize(w - tv - lw, th);
    m_horizontal.SetPosition(x + lw, y + h - th);
    if (m_leftBottom)
        m_leftBottom->SetPosition(0, h - th);
    m_vertical.SetSize(tv, h - th);
    m_vertical.SetPosition(x + w - tv, y);
    // A bar's page is the visible length of the portion, not the bar's own length, which the
    // corner control shortens.
    m_horizontal.SetBarSize(w - tv);
    m_vertical.SetBarSize(h - th);
}

// To be called once the content's size has changed, as nothing here watches it. The bars get the
// full size and take off the page themselves: content 1000 wide with a page of 284 scrolls up to
// 716.
void TL_ScrollVisualControl::UpdateFromContentSize()
{
    TL_VisualControl* content = m_portion.GetReference();
    m_horizontal.SetRange(content ? content->GetWidth() : 0);
    m_vertical.SetRange(content ? content->GetHeight() : 0);
}

void TL_ScrollVisualControl::SetXScrollPosition(int position)
{
    m_horizontal.SetScrollPosition(position);
    // Read back instead of using the argument, because the bar limits it: 900 with a maximum of
    // 716 gives 716, and without a bar the result is 0. Neither a refresh nor a notification is
    // issued here.
    m_portion.SetXPortionPosition(m_horizontal.GetScrollPosition());
}

void TL_ScrollVisualControl::SetYScrollPosition(int position)
{
    m_vertical.SetScrollPosition(position);
    m_portion.SetYPortionPosition(m_vertical.GetScrollPosition());
}

// Keeps bars and portion in step in both directions: a moved bar sets the portion's offsets, and a
// portion that scrolled by itself sets the bars. Either way the listeners hear of it once the two
// agree.
void TL_ScrollVisualControl::OnNotified(TL_Notifier* notifier)
{
    if (notifier == &m_horizontal || notifier == &m_vertical) {
        const int x = m_horizontal.GetScrollPosition();
        const int y = m_vertical.GetScrollPosition();
        // Offsets that already match end the exchange here, without a needless redraw.
        if (x == m_portion.GetXPortionPosition() && y == m_portion.GetYPortionPosition())
            return;
        m_portion.SetXPortionPosition(x);
        m_portion.SetYPortionPosition(y);
        m_portion.Refresh();
        NotifyListeners(0);
    } else if (notifier == &m_portion) {
        // Set for as long as the bars and listeners are being updated from the portion's own
        // scrolling, and cleared only after the listeners have returned.
        m_inAutomaticScroll = true;
        m_horizontal.SetScrollPosition(m_portion.GetXPortionPosition());
        m_vertical.SetScrollPosition(m_portion.GetYPortionPosition());
        NotifyListeners(0);
        m_inAutomaticScroll = false;
    }
}

// Draws only the parts that the requested rows touch: the portion above the strip, and in the
// strip the corner control and the gap between the bars. The bars are native widgets and are not
// drawn here.
void TL_ScrollVisualControl::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top,
                                  int width, int height)
{
    const int x = originX + GetPositionX();
    const int y = originY + GetPositionY();
    const int strip = StripTop();
    if (top < strip)
        m_portion.Draw(toolbox, x, y, left - m_portion.GetPositionX(), top - m_portion.GetPositionY(), width,
                       height);
    // Tests the last requested row. With the strip at 184, top 180 and height 5 reach row 184 and
    // draw it; height 4 stops at 183.
    if (top + height - 1 >= strip) {
        const int tv = m_vertical.GetOrientedWidth();
        const int th = m_horizontal.GetOrientedWidth();
        // Fills the bottom right rectangle where the two bars meet, which neither of them covers.
        toolbox->DrawSolidRectangle(x + GetWidth() - tv, y + strip, tv, th, toolbox->GetFaceColor());
        if (m_leftBottom)
            m_leftBottom->Draw(toolbox, x, y, left - m_leftBottom->GetPositionX(),
                               top - m_leftBottom->GetPositionY(), width, height);
    }
}

// Above the strip the press belongs to the portion. Within it just the corner control can take
// one, and only inside its bounds, so the rest of the strip returns null.
TL_VisualControl* TL_ScrollVisualControl::OnLeftButtonDown(int x, int y, Flags flags)
{
    if (y < StripTop())
        return m_portion.OnLeftButtonDown(x - m_portion.GetPositionX(), y - m_portion.GetPositionY(), flags);
    if (m_leftBottom) {
        const int lx = x - m_leftBottom->GetPositionX();
        const int ly = y - m_leftBottom->GetPositionY();
        if (lx >= 0 && lx < m_leftBottom->GetWidth() && ly >= 0 && ly < m_leftBottom->GetHeight())
            return m_leftBottom->OnLeftButtonDown(lx, ly, flags);
    }
    return nullptr;
}

void TL_ScrollVisualControl::OnRightButtonDown(int x, int y, Flags flags)
{
    m_portion.OnRightButtonDown(x - m_portion.GetPositionX(), y - m_portion.GetPositionY(), flags);
    if (m_leftBottom)
        m_leftBottom->OnRightButtonDown(x - m_leftBottom->GetPositionX(), y - m_leftBottom->GetPositionY(),
                                        flags);
}

// Both children get the release, each in its own coordinates, since a drag may end over a
// different one from where it began. They use the capture to tell whether it concerns them.
void TL_ScrollVisualControl::OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture)
{
    if (m_leftBottom)
        m_leftBottom->OnLeftButtonUp(x - m_leftBottom->GetPositionX(), y - m_leftBottom->GetPositionY(),
                                     flags, capture);
    m_portion.OnLeftButtonUp(x - m_portion.GetPositionX(), y - m_portion.GetPositionY(), flags, capture);
}

void TL_ScrollVisualControl::OnLeftDoubleClick(int x, int y, Flags flags)
{
    if (m_leftBottom)
        m_leftBottom->OnLeftDoubleClick(x - m_leftBottom->GetPositionX(), y - m_leftBottom->GetPositionY(),
                                        flags);
    m_portion.OnLeftDoubleClick(x - m_portion.GetPositionX(), y - m_portion.GetPositionY(), flags);
}

// Sent to both without a position test, so that a drag started in one child continues while the
// mouse is over the other.
void TL_ScrollVisualControl::OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture)
{
    if (m_leftBottom)
        m_leftBottom->OnMouseMove(x - m_leftBottom->GetPositionX(), y - m_leftBottom->GetPositionY(), flags,
                                  capture);
    m_portion.OnMouseMove(x - m_portion.GetPositionX(), y - m_portion.GetPositionY(), flags, capture);
}

// The portion does its automatic scrolling on this tick, and ignores it unless the operation is
// its own.
void TL_ScrollVisualControl::OnMouseTimer(int x, int y, Flags flags, TL_VisualControl* capture)
{
    if (m_leftBottom)
        m_leftBottom->OnMouseTimer(x - m_leftBottom->GetPositionX(), y - m_leftBottom->GetPositionY(), flags,
                                   capture);
    m_portion.OnMouseTimer(x - m_portion.GetPositionX(), y - m_portion.GetPositionY(), flags, capture);
}

// The wheel goes to the corner control alone; the portion is not scrolled from here.
void TL_ScrollVisualControl::OnMouseWheel(int x, int y, int delta, int orientation, Flags flags)
{
    if (m_leftBottom)
        m_leftBottom->OnMouseWheel(x - m_leftBottom->GetPositionX(), y - m_leftBottom->GetPositionY(), delta,
                                   orientation, flags);
}

void TL_ScrollVisualControl::OnContinueMouseOperation(int x, int y, Flags flags, TL_VisualControl* capture)
{
    m_portion.OnContinueMouseOperation(x - m_portion.GetPositionX(), y - m_portion.GetPositionY(), flags,
                                       capture);
}

// Reaches the portion so that its timer stops while the operation is suspended;
// OnContinueMouseOperation can start it again.
void TL_ScrollVisualControl::OnPauseMouseOperation(TL_VisualControl* capture)
{
    m_portion.OnPauseMouseOperation(capture);
}
