#pragma once
// The application's main window as the parent of message boxes, found among
// the top-level widgets so that this library needs no link to the shell.

class QWidget;

class GUT_MainWindow
{
public:
    // The first QMainWindow among the top-level widgets, or null.
    static QWidget* Get();
};
