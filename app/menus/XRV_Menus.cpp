/*
 * Holds one menu bar and one shortcut table that the actions and the menus are both read into.
 * CreateMenuBar has to come first, as the other steps use the bar without testing it. LoadActions
 * then fills the table and BuildMenus arranges the menus, after which GiveMenuBarTo can share them
 * with further windows.
 */
#include "XRV_Menus.h"

#include "GUT_PopupMenu.h"
#include "IXRVLayoutManager.h"
#include "RM_ActionDefinitions.h"
#include "UT_LoadString.h"
#include "XRV_AcceleratorHandler.h"
#include "XRV_RecentFileList.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <stdexcept>

namespace {
// A damaged definition file leaves what was built before the fault.
template <class Load> void LoadDefinitions(const char* what, Load load)
{
    // Reports a standard exception under the given label and carries on; exceptions of other types
    // pass through.
    try {
        load();
    } catch (const std::exception& fault) {
        qWarning("%s: %s", what, fault.what());
    }
}
} // namespace

const std::vector<const char*>& XRV_Menus::MenuNames()
{
    static const std::vector<const char*> names = {"File",    "Edit",  "View",   "Play",
                                                   "Element", "Tools", "Window", "Help"};
    return names;
}

void XRV_Menus::CreateMenuBar()
{
    m_menuBar = new QMenuBar(nullptr);
}

void XRV_Menus::DeleteMenuBar()
{
    delete m_menuBar;
    m_menuBar = nullptr;
}

void XRV_Menus::GiveMenuBarTo(QMainWindow* window) const
{
    auto* bar = new QMenuBar(window);
    // The new bar gets the same QAction objects, not copies, so the windows share the menus behind
    // them. Only what the bar holds at this moment is passed on; run BuildMenus before.
    for (QAction* menu : m_menuBar->actions())
        bar->addAction(menu);
    // The window takes ownership of the new bar and deletes the one it had.
    window->setMenuBar(bar);
}

void XRV_Menus::LoadActions(const UT_String& fileName, QApplication& application)
{
    LoadDefinitions("actions", [&] { RM_LoadActions(fileName, m_accelerators, m_menuBar); });
    // From here on Accelerators() returns the table, even one only partly filled from a damaged
    // file.
    m_actionsLoaded = true;
    UI_Accelerators::SetApplicationTable(&m_accelerators);
    m_acceleratorHandler = new XRV_AcceleratorHandler(m_menuBar, &application);
}

void XRV_Menus::BuildMenus(XRV_RecentFileList* recentFiles, IXRVLayoutManager* layoutManager)
{
    // Later calls skip the file, because the placeholder entries below keep the map from being
    // empty even after a failed read.
    if (m_menuBarElements.empty()) {
        LoadDefinitions("menus", [&] {
            RM_LoadMenus(UT_String("default_menu_bar.xml"), m_accelerators, m_menuBar, &m_menuBarElements);
        });
        for (const char* name : MenuNames()) {
            if (m_menuBarElements.find(UT_String(name)) == m_menuBarElements.end())
                m_menuBarElements[UT_String(name)] = tMenuBarElem{-1, nullptr};
        }
        // Clears the bar but not the map, from which the loop below adds the menus in the order of
        // MenuNames.
        m_menuBar->clear();
    }
    // Only the eight menus, in their order; one the file lacks shows its
    // title, disabled.
    int position = 0;
    for (const char* name : MenuNames()) {
        tMenuBarElem& element = m_menuBarElements[UT_String(name)];
        const QString title = UT_LoadString(UT_String(name), nullptr).ToQString();
        // The id is the place in MenuNames, from 0 for File to 7 for Help. Window gets 6 even if
        // the file lacks Tools.
        element.id = position++;
        if (element.menu) {
            element.menu->setTitle(title);
            m_menuBar->addMenu(element.menu);
        } else {
            QAction* placeholder = m_menuBar->addAction(title);
            placeholder->setEnabled(false);
        }
    }
    // The search goes by translated text, so it needs the titles set above. A null list or manager
    // skips its submenu.
    if (QMenu* recent = recentFiles
                            ? GUT_PopupMenu::FindItem(m_menuBar, UT_LoadString("Recent Files").ToQString())
                            : nullptr)
        recentFiles->ConnectToMenu(recent);
    if (QMenu* window =
            layoutManager ? GUT_PopupMenu::FindItem(m_menuBar, UT_LoadString("Window").ToQString()) : nullptr)
        layoutManager->ConnectToDropDownMenu(IXRVLayoutManager::kWindowMenu, window);
}
