#include "CPropertyTabsWindow.h"

// Kept on its own even over a parent: the tabs are a tool window.
CPropertyTabsWindow::CPropertyTabsWindow(QWidget* parent, const char* name) : QWidget(parent, Qt::Tool)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
}
