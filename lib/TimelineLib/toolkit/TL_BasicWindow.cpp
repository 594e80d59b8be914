/*
 * Passes each request made of a window on to the implementation behind it, which does the real
 * work. Until SetImplementation has supplied one, commands do nothing and queries answer with a
 * neutral value such as zero, null, false or a default object. Callers therefore need no check of
 * their own, but they cannot tell a missing implementation from a real answer of that kind.
 */
#include "TL_BasicWindow.h"

// The base class has to store the implementation first, because GetBasicImplementation looks up
// what was stored. Only then can the implementation be given its pointer back to this window.
void TL_BasicWindow::SetImplementation(TL_WindowImplementation* implementation)
{
    TL_Window::SetImplementation(implementation);
    if (TL_BasicWindowImplementation* basic = GetBasicImplementation())
        basic->SetBasicWindow(this);
}

int TL_BasicWindow::GetWidth() const
{
    const TL_BasicWindowImplementation* basic = Implementation();
    return basic ? basic->GetWidth() : 0;
}

int TL_BasicWindow::GetHeight() const
{
    const TL_BasicWindowImplementation* basic = Implementation();
    return basic ? basic->GetHeight() : 0;
}

UT_Rect TL_BasicWindow::GetRectangleMask() const
{
    const TL_BasicWindowImplementation* basic = Implementation();
    return basic ? basic->GetRectangleMask() : UT_Rect();
}

void TL_BasicWindow::SetRectangleMask(const UT_Rect& mask)
{
    if (TL_BasicWindowImplementation* basic = GetBasicImplementation())
        basic->SetRectangleMask(mask);
}

void TL_BasicWindow::StartTimer()
{
    if (TL_BasicWindowImplementation* basic = GetBasicImplementation())
        basic->StartTimer();
}

void TL_BasicWindow::StopTimer()
{
    if (TL_BasicWindowImplementation* basic = GetBasicImplementation())
        basic->StopTimer();
}

void TL_BasicWindow::Invalidate(const UT_Rect& rect)
{
    if (TL_BasicWindowImplementation* basic = GetBasicImplementation())
        basic->Invalidate(rect);
}

void TL_BasicWindow::Invalidate()
{
    // Covers the whole window in its own coordinates, starting at 0, 0. Without an implementation
    // both sizes are 0 and the call it makes does nothing.
    Invalidate(UT_Rect(0, 0, GetWidth(), GetHeight()));
}

void TL_BasicWindow::Update()
{
    if (TL_BasicWindowImplementation* basic = GetBasicImplementation())
        basic->Update();
}

void TL_BasicWindow::ChangeCursor(Cursor cursor)
{
    if (TL_BasicWindowImplementation* basic = GetBasicImplementation())
        basic->ChangeCursor(cursor);
}

// The caller gives the object away. With no implementation to take it, it is deleted here, so it
// must not be used or deleted after the call.
void TL_BasicWindow::StartDrag(TL_DragObject* object)
{
    if (TL_BasicWindowImplementation* basic = GetBasicImplementation())
        basic->StartDrag(object);
    else
        delete object;
}

// Null means either that no control has the capture or that there is no implementation.
TL_VisualControl* TL_BasicWindow::GetCaptureControl()
{
    TL_BasicWindowImplementation* basic = GetBasicImplementation();
    return basic ? basic->GetCaptureControl() : nullptr;
}

void TL_BasicWindow::SetDragSupport(unsigned long dropKinds)
{
    if (TL_BasicWindowImplementation* basic = GetBasicImplementation())
        basic->SetDragSupport(dropKinds);
}

void TL_BasicWindow::SetDragObjectTypes(TL_DragObjectTypes& types)
{
    if (TL_BasicWindowImplementation* basic = GetBasicImplementation())
        basic->SetDragObjectTypes(types);
}

TL_DragObject* TL_BasicWindow::GetDragObject()
{
    TL_BasicWindowImplementation* basic = GetBasicImplementation();
    return basic ? basic->GetDragObject() : nullptr;
}

DD_DropMode TL_BasicWindow::GetDropMode()
{
    TL_BasicWindowImplementation* basic = GetBasicImplementation();
    return basic ? basic->GetDropMode() : DD_DropMode();
}

void TL_BasicWindow::AddDragExcludeWindow(TL_BasicWindow* window)
{
    if (TL_BasicWindowImplementation* basic = GetBasicImplementation())
        basic->AddDragExcludeWindow(window);
}

bool TL_BasicWindow::ShowIntegerInputDialog(const UT_String& title, const UT_String& label, int min, int max,
                                            int& value)
{
    TL_BasicWindowImplementation* basic = GetBasicImplementation();
    // The test for an implementation comes first, so without one the result is false, as for a
    // dialog that was not accepted, and value keeps what the caller put in.
    return basic && basic->ShowIntegerInputDialog(title, label, min, max, value);
}

void TL_BasicWindow::StartMouseCapture()
{
    if (TL_BasicWindowImplementation* basic = GetBasicImplementation())
        basic->StartMouseCapture();
}

void TL_BasicWindow::ShowToolTip(const UT_String* text)
{
    // The pointer goes on unchanged, null included; its meaning is left to the implementation.
    if (TL_BasicWindowImplementation* basic = GetBasicImplementation())
        basic->ShowToolTip(text);
}

void TL_BasicWindow::ShowContextualMenu(int x, int y)
{
    if (TL_BasicWindowImplementation* basic = GetBasicImplementation())
        basic->ShowContextualMenu(x, y);
}
