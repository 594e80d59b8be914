#pragma once
// The exposure-sheet window's tool bar: the element, thumbnail, light table
// and element list actions of the application, and two of its own that ask
// the window for its scene list and its context menu.

#include "GUT_ToolBar.h"

class QAction;

class DS_ButtonBar : public GUT_ToolBar
{
    Q_OBJECT
public:
    explicit DS_ButtonBar(QMainWindow* window);
    ~DS_ButtonBar() override;

    QMainWindow* GetWindow() const { return m_window; }
    QAction* GetSceneListAction() const { return m_sceneList; }
    QAction* GetContextMenuAction() const { return m_contextMenu; }

protected:
    void UpdateShowToolBar(GUT_CmdUI* cmdUI) override;

private:
    QMainWindow* m_window;
    QAction* m_sceneList = nullptr;
    QAction* m_contextMenu = nullptr;
};
