#pragma once
// A dockable tool bar of the main window that answers its own show and hide
// command, so a menu item can toggle it by name.

#include <QToolBar>

class GUT_CmdUI;
class QMainWindow;

class GUT_ToolBar : public QToolBar
{
    Q_OBJECT
public:
    // Registered as a named command target under name.
    GUT_ToolBar(const QString& title, QMainWindow* mainWindow, QWidget* parent = nullptr, bool = false,
                const char* name = nullptr, Qt::WindowFlags = Qt::WindowFlags());

public Q_SLOTS:
    void LoadPosition() {}
    void SavePosition() {}
    void TrackOrientation(Qt::Orientation) {}
    void OnShowToolBar();
    void OnUpdateShowToolBar(GUT_CmdUI* cmdUI);

protected:
    virtual void UpdateShowToolBar(GUT_CmdUI* cmdUI);
};
