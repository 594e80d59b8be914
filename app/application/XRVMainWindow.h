#pragma once
// The main window: the docked workspace in docking mode. Closing it asks the
// application to close the working document; it offers no context menu of
// its dock windows and tool bars, and supplies the tab bars of its docked
// panels.

#include "XRV_MainWindowEx.h"

#include <QMainWindow>

class XRVMainWindow : public QMainWindow, public XRV_MainWindowEx
{
    Q_OBJECT
public:
    XRVMainWindow();

    QMenu* createPopupMenu() override { return nullptr; }
    QTabBar* CreateTabBar(QWidget* parent) override;

protected:
    void closeEvent(QCloseEvent* event) override;
};
