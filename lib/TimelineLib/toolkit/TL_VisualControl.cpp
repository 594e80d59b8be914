/*
 * Carries changes outward from a control and passes calls inward through a proxy. Refresh sends a
 * control's rectangle up the parent chain, clipped and shifted at each level, and invalidates the
 * result in the window, while NotifyListeners calls the listeners directly. The reference control
 * hands size, position, window, drawing and input to its reference, and without one it draws
 * nothing and ignores input.
 */
#include "TL_VisualControl.h"

#include "TL_BasicWindow.h"

#include <algorithm>

void TL_Notifier::AddListener(TL_Listener& listener)
{
    if (std::find(m_listeners.begin(), m_listeners.end(), &listener) == m_listeners.end())
        m_listeners.push_back(&listener);
}

void TL_Notifier::RemoveListener(TL_Listener& listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), &listener), m_listeners.end());
}

void TL_Notifier::NotifyListeners(int id)
{
    // A listener may add listeners while it is told: walk by index.
    for (std::size_t i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->OnNotified(this, id);
}

UT_Rect TL_VisualControl::GetBaseVisibleRectangle(const UT_Rect& rect) const
{
    // Clipping comes before the shift because GetVisibleRectangle works in the control's own
    // coordinates. For a control at (5, 5) in a root at (10, 20), with no clipping, the corner (0,
    // 0) becomes (5, 5) and then (15, 25).
    UT_Rect visible = GetVisibleRectangle(rect);
    visible.OffsetRect(GetPositionX(), GetPositionY());
    return m_parent ? m_parent->GetBaseVisibleRectangle(visible) : visible;
}

bool TL_VisualControl::IsAncestorOf(const TL_VisualControl& control) const
{
    for (const TL_VisualControl* up = control.m_parent; up; up = up->m_parent)
        if (up == this)
            return true;
    return false;
}

void TL_VisualControl::Refresh()
{
    if (!m_window)
        return;
    // This rectangle is already in the parent's coordinates, so the walk starts at the parent. A
    // control without a parent invalidates from (0, 0), whatever its position.
    const UT_Rect own =
        UT_Rect(GetPositionX(), GetPositionY(), GetPositionX() + GetWidth(), GetPositionY() + GetHeight());
    m_window->Invalidate(m_parent ? m_parent->GetBaseVisibleRectangle(own)
                                  : UT_Rect(0, 0, GetWidth(), GetHeight()));
}

void TL_NativeVisualControl::SetImplementation(TL_VisualControlImplementation* implementation)
{
    // Resetting to the pointer already held would delete the object and leave the member pointing
    // at it.
    if (implementation != m_implementation.get())
        m_implementation.reset(implementation);
    if (m_implementation)
        m_implementation->SetVisualControl(this);
}

// Passes on neither size, position nor window. Those reach the reference through the setters
// below, so they have to be called after this.
void TL_ReferenceVisualControl::SetReference(TL_VisualControl* reference)
{
    m_reference = reference;
    if (reference) {
        reference->SetParent(this);
        // AddListener skips duplicates, so setting the same reference twice does not double its
        // notifications.
        reference->AddListener(*this);
    }
}

void TL_ReferenceVisualControl::SetSize(int width, int height)
{
    TL_GenericVisualControl::SetSize(width, height);
    if (m_reference)
        m_reference->SetSize(width, height);
}

void TL_ReferenceVisualControl::SetPosition(int x, int y)
{
    TL_GenericVisualControl::SetPosition(x, y);
    if (m_reference)
        m_reference->SetPosition(x, y);
}

void TL_ReferenceVisualControl::SetBasicWindow(TL_BasicWindow* window)
{
    TL_GenericVisualControl::SetBasicWindow(window);
    if (m_reference)
        m_reference->SetBasicWindow(window);
}

void TL_ReferenceVisualControl::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top,
                                     int width, int height)
{
    // The origin goes through unchanged: SetPosition gave the reference the proxy's own position,
    // and the reference adds it when drawing.
    if (m_reference)
        m_reference->Draw(toolbox, originX, originY, left, top, width, height);
}

// The answer is the reference's own, so the capture is the inner control and not this proxy.
// Controls that compare the capture with themselves rely on that.
TL_VisualControl* TL_ReferenceVisualControl::OnLeftButtonDown(int x, int y, Flags flags)
{
    return m_reference ? m_reference->OnLeftButtonDown(x, y, flags) : nullptr;
}

void TL_ReferenceVisualControl::OnRightButtonDown(int x, int y, Flags flags)
{
    if (m_reference)
        m_reference->OnRightButtonDown(x, y, flags);
}

void TL_ReferenceVisualControl::OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture)
{
    if (m_reference)
        m_reference->OnLeftButtonUp(x, y, flags, capture);
}

void TL_ReferenceVisualControl::OnLeftDoubleClick(int x, int y, Flags flags)
{
    if (m_reference)
        m_reference->OnLeftDoubleClick(x, y, flags);
}

void TL_ReferenceVisualControl::OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture)
{
    if (m_reference)
        m_reference->OnMouseMove(x, y, flags, capture);
}

void TL_ReferenceVisualControl::OnMouseTimer(int x, int y, Flags flags, TL_VisualControl* capture)
{
    if (m_reference)
        m_reference->OnMouseTimer(x, y, flags, capture);
}

void TL_ReferenceVisualControl::OnMouseWheel(int x, int y, int delta, int orientation, Flags flags)
{
    if (m_reference)
        m_reference->OnMouseWheel(x, y, delta, orientation, flags);
}

void TL_ReferenceVisualControl::OnContinueMouseOperation(int x, int y, Flags flags, TL_VisualControl* capture)
{
    if (m_reference)
        m_reference->OnContinueMouseOperation(x, y, flags, capture);
}

void TL_ReferenceVisualControl::OnPauseMouseOperation(TL_VisualControl* capture)
{
    if (m_reference)
        m_reference->OnPauseMouseOperation(capture);
}

void TL_ReferenceVisualControl::FillMenu(TL_Menu& menu, int x, int y)
{
    if (m_reference)
        m_reference->FillMenu(menu, x, y);
}

// The id is passed on unchanged, so it reaches the same control that FillMenu let fill the menu,
// provided the reference was not replaced in between.
void TL_ReferenceVisualControl::ExecuteMenuCommand(int id)
{
    if (m_reference)
        m_reference->ExecuteMenuCommand(id);
}

void TL_ReferenceVisualControl::OnExternalDrop(unsigned long dropKinds)
{
    if (m_reference)
        m_reference->OnExternalDrop(dropKinds);
}
