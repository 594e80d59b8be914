/*
 * Adds itself to the main window and serves as target of its own show and hide command.
 */
#include "GUT_ToolBar.h"

#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"

#include <QMainWindow>

GUT_ToolBar::GUT_ToolBar(const QString& title, QMainWindow* mainWindow, QWidget*, bool, const char* name,
                         Qt::WindowFlags)
    : QToolBar(title, mainWindow)
{
    setObjectName(QString::fromUtf8(name ? name : ""));
    // Comes after setObjectName, so the bar already has its name when it is registered.
    GUT_ActionTargetList::GetInstance().RegisterTarget(this);
    if (mainWindow)
        mainWindow->addToolBar(this);
}

void GUT_ToolBar::OnShowToolBar()
{
    // A minimized widget still counts as visible, so it is restored instead of hidden.
    if (isVisible() && !isMinimized()) {
        hide();
        return;
    }
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
}

void GUT_ToolBar::OnUpdateShowToolBar(GUT_CmdUI* cmdUI)
{
    UpdateShowToolBar(cmdUI);
}

// Subclasses can override this to report another state.
void GUT_ToolBar::UpdateShowToolBar(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(true);
    cmdUI->SetCheck(isVisible());
}
