#pragma once
// Side-by-side panes, each pane one basic window.

#include "TL_Window.h"

class TL_BasicWindowImplementation;

class TL_SplitterWindowImplementation : public TL_WindowImplementation
{
public:
    // A new pane implementation, to be given to a basic window.
    virtual TL_BasicWindowImplementation* CreateBasicWindowImplementation() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void ShowBasicWindow(int index, bool show) = 0;
};

class TL_SplitterWindow : public TL_Window
{
public:
    // Takes the implementation.
    explicit TL_SplitterWindow(TL_SplitterWindowImplementation* implementation) : TL_Window(implementation) {}

    void SetVisible(bool visible)
    {
        if (TL_SplitterWindowImplementation* splitter = GetSplitterImplementation())
            splitter->SetVisible(visible);
    }
    TL_SplitterWindowImplementation* GetSplitterImplementation()
    {
        return static_cast<TL_SplitterWindowImplementation*>(GetImplementation());
    }
};
