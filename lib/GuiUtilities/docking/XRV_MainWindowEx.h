#pragma once
// A main window that supplies the tab bars of its tabbed dock areas.

class QTabBar;
class QWidget;

class XRV_MainWindowEx
{
public:
    // A new tab bar with the given parent, owned by that parent.
    virtual QTabBar* CreateTabBar(QWidget* parent) = 0;
    virtual ~XRV_MainWindowEx() = default;
};
