/*
 * Fills the tool bar from two sources: actions shared by the application, looked up by id in its
 * accelerator table, and two private actions that call slots of the window by name. Without a
 * table, or for an id the table lacks, the shared buttons are left out and the bar still works.
 */
#include "DS_ButtonBar.h"

#include "GUT_Action.h"
#include "GUT_CmdUI.h"
#include "RM_IconSet.h"
#include "UI_Accelerators.h"
#include "UT_LoadString.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QPalette>

namespace {

// An action of the bar that runs the window's slot of that name.
QAction* DS_WindowAction(DS_ButtonBar* bar, const char* id, const char* icon, const char* textId,
                         const char* slot)
{
    const unsigned int button = QApplication::palette().color(QPalette::Button).rgb();
    auto* action = new QAction(RM_LoadFadeWhiteIconSet(UT_String(icon), button),
                               UT_LoadString(UT_String(textId), "TL_Strings").ToQString(), bar);
    action->setObjectName(QString::fromLatin1(id));
    // The window is asked for at the click. The lambda keeps the slot pointer and not a copy of
    // the text, so callers must pass a string that outlives the bar, such as a literal. The call
    // is by name: a slot renamed in the window still compiles here and fails only when the button
    // is pressed.
    QObject::connect(action, &QAction::triggered, bar, [bar, slot] {
        if (QMainWindow* window = bar->GetWindow())
            QMetaObject::invokeMethod(window, slot);
    });
    bar->addAction(action);
    return action;
}

} // namespace

DS_ButtonBar::DS_ButtonBar(QMainWindow* window)
    : GUT_ToolBar(UT_LoadString(UT_String("IDS_TOOLBAR"), "Localizable").ToQString(), window, window, false,
                  "xsheet_toolbar"),
      m_window(window)
{
    if (const UI_Accelerators* table = UI_Accelerators::GetApplicationTable()) {
        for (const char* id : {"addVectorElement", "addImageElement", "addSoundElement", "addMediaElement",
                               "", "dopesheetShowBmp", "toggleSLT", "toggleElementList"}) {
            if (!*id)
                addSeparator();
            else if (GUT_Action* action = table->GetAction(QString::fromLatin1(id)))
                action->addTo(this);
        }
    }
    m_sceneList = DS_WindowAction(this, "dopeSheetShowSceneList", "icons/DopeSheetLib/scene_list.png",
                                  "IDS_TL_SCENE_LIST", "OnShowSceneList");
    m_contextMenu = DS_WindowAction(this, "dopeSheetShowContextMenu", "icons/DopeSheetLib/menu_button.png",
                                    "IDS_TL_SHOW_CONTEXT_MENU", "OnShowContextMenu");
}

DS_ButtonBar::~DS_ButtonBar() = default;

void DS_ButtonBar::UpdateShowToolBar(GUT_CmdUI* cmdUI)
{
    const QWidget* central = m_window ? m_window->centralWidget() : nullptr;
    const QWidget* parent = m_window ? m_window->parentWidget() : nullptr;
    // A window without a parent passes the parent test; without a window there is no central
    // widget, so the command is disabled.
    cmdUI->SetEnabled(central && central->isVisible() && !(parent && parent->isHidden()));
    cmdUI->SetCheck(isVisible());
}
