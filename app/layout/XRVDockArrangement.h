#pragma once
// The docking arrangements of the built-in docking layouts, laid out in code
// over the main window's dock widgets (found by their windows' internal
// names): a layout keeps the toolkit's own state bytes, and the built-in
// layouts have none to keep. Dock widgets the main window lacks are passed
// over.

class QMainWindow;

class XRVDockArrangement
{
public:
    // mode: the docking (4) or full-screen docking (5) layout mode; any other
    // mode changes nothing.
    static void Arrange(QMainWindow* mainWindow, int mode);

private:
    static void ArrangeDocking(QMainWindow* mainWindow);
    static void ArrangeFullScreenDocking(QMainWindow* mainWindow);
};
