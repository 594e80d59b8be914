#pragma once
// Anything a timeline dock window can host.

class QWidget;

class TL_Window
{
public:
    virtual ~TL_Window() = default;
    // The widget to place in the dock window.
    virtual QWidget* GetHostedWidget() const = 0;
};
