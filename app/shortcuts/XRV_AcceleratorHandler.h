#pragma once
// The program's keyboard shortcuts: an event filter on the application that
// sees every key press before its receiver, looks its key sequence up in the
// table of actions and performs the action found. A key that names no
// action, or arrives while shortcuts are suspended (a text field has the
// focus, a modal window or popup is open, a tool holds the keyboard), goes
// on to its receiver.

#include <QObject>

class QApplication;
class QKeyEvent;
class QKeySequence;
class QWidget;

class XRV_AcceleratorHandler : public QObject
{
    Q_OBJECT
public:
    // Parented to the application, whose events it filters.
    XRV_AcceleratorHandler(QWidget* menuBar, QApplication* app);

    // The one-key sequence a shortcut of the key press is stored as.
    static QKeySequence SequenceOf(const QKeyEvent& event);

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QWidget* m_menuBar;
};
