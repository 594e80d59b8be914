#pragma once
// Remembers the last widget that took the keyboard focus and is still shown:
// the start of the chain of command. Menus and popups never take its place,
// so opening one does not change where commands go.

#include <QObject>

class QWidget;

class FocusSniffer : public QObject
{
    Q_OBJECT
public:
    // Installs the one tracker on the application object (once).
    static void Install();
    static QWidget* GetFocusWidget();
    // Commands start at this widget from now on, before its FocusIn arrives:
    // a click that opens a menu in a window not yet activated gets its focus
    // event only after the menu has validated its entries.
    static void Take(QWidget* widget);

    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    void focusWidgetDestroyed(QObject* object);

private:
    explicit FocusSniffer(QObject* parent);
    void SetFocusWidget(QWidget* widget);
};
