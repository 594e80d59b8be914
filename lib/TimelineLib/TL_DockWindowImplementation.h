#pragma once
// The toolkit side of a timeline dock window: the widget the workspace
// places.

class QWidget;

class TL_DockWindowImplementation
{
public:
    virtual ~TL_DockWindowImplementation() = default;
    virtual QWidget* GetWidget() const = 0;
    // Puts the hosted widget inside.
    virtual void SetHostedWidget(QWidget* widget) = 0;
};
