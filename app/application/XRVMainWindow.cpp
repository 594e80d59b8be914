/*
 * A close of the window goes through only when there is no application or CloseWorkingDoc(true)
 * returns true; otherwise the event is ignored and the window stays open.
 */
#include "XRVMainWindow.h"

#include "GUT_MainWindowTabBar.h"
#include "XRVApplication.h"

#include <QCloseEvent>

XRVMainWindow::XRVMainWindow() : QMainWindow(nullptr, Qt::WindowFlags()) {}

QTabBar* XRVMainWindow::CreateTabBar(QWidget* parent)
{
    return new GUT_MainWindowTabBar(parent);
}

void XRVMainWindow::closeEvent(QCloseEvent* event)
{
    XRVApplication* application = XRVApplication::Instance();
    if (application && !application->CloseWorkingDoc(true)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
