#pragma once
// The toolkit side of the splitter a timeline is built on: the widget that
// holds the timeline's panes.

class QWidget;

class TL_SplitterWindowImplementation
{
public:
    virtual ~TL_SplitterWindowImplementation() = default;
    virtual QWidget* GetWidget() const = 0;
};
