/*
 * Searches the top-level widgets anew on each call and keeps no pointer between calls.
 */
#include "GUT_MainWindow.h"

#include <QApplication>
#include <QMainWindow>

QWidget* GUT_MainWindow::Get()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QMainWindow*>(widget))
            return window;
    return nullptr;
}
