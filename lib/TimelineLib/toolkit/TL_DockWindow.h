#pragma once
// The main-window frame that holds one other toolkit window and routes the
// timeline's edit commands to its command handler.

#include "TL_Window.h"

class UT_String;

class TL_DockWindowImplementation : public TL_WindowImplementation
{
public:
    // The implementation of the hosted window (not owned).
    virtual void SetReference(TL_WindowImplementation* reference) = 0;
    virtual void setCaption(UT_String& caption) = 0;
};

class TL_DockWindow : public TL_Window
{
public:
    // Takes the implementation.
    explicit TL_DockWindow(TL_DockWindowImplementation* implementation) : TL_Window(implementation) {}

    void SetReference(TL_Window* window);
    TL_DockWindowImplementation* GetDockImplementation()
    {
        return static_cast<TL_DockWindowImplementation*>(GetImplementation());
    }
};
