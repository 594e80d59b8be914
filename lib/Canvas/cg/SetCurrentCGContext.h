#pragma once
// A scope around painting or tool drawing on a canvas widget with the
// QPainter back end: it opens the shared window context (a painter on the
// picture of the widget's window) that window canvases draw into, and closes
// it when the outermost scope ends, asking the widget to show the new
// picture. Scopes nest; with another back end they only count, so that
// painting code can test s_success the same way whatever back end runs.

#include <QPointer>

class QWidget;

class SetCurrentCGContext
{
public:
    explicit SetCurrentCGContext(QWidget const* widget);
    ~SetCurrentCGContext();

    SetCurrentCGContext(SetCurrentCGContext const&) = delete;
    SetCurrentCGContext& operator=(SetCurrentCGContext const&) = delete;

    // Open scopes that obtained a context (or that needed none); painters
    // paint only while it is above 0.
    static int s_success;

private:
    bool m_counted = false;
    static QPointer<QWidget> s_widget;
};
