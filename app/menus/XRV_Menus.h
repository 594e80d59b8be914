#pragma once
// The application's actions and its menu bar: the actions with their
// shortcuts read from their file, the eight menus built from theirs, and the
// key handler that reaches the actions from any window.

#include "RM_ActionDefinitions.h"
#include "UI_Accelerators.h"
#include "UT_String.h"

#include <map>
#include <vector>

class IXRVLayoutManager;
class QApplication;
class QMainWindow;
class QMenuBar;
class XRV_AcceleratorHandler;
class XRV_RecentFileList;

class XRV_Menus
{
public:
    // The eight menus of the menu bar, in order; each is also its title's id.
    static const std::vector<const char*>& MenuNames();

    XRV_Menus() = default;
    XRV_Menus(const XRV_Menus&) = delete;
    XRV_Menus& operator=(const XRV_Menus&) = delete;

    // The bar the menus go into; the main window carries it in docking mode.
    void CreateMenuBar();
    void DeleteMenuBar();
    QMenuBar* MenuBar() const { return m_menuBar; }
    // A floating editor window carries the menus itself.
    void GiveMenuBarTo(QMainWindow* window) const;

    // Also installs the key handler on the application.
    void LoadActions(const UT_String& fileName, QApplication& application);
    // Fills the bar; the recent files and the layout manager's window list
    // get their submenus.
    void BuildMenus(XRV_RecentFileList* recentFiles, IXRVLayoutManager* layoutManager);

    // None before the actions are read.
    UI_Accelerators* Accelerators() { return m_actionsLoaded ? &m_accelerators : nullptr; }
    // The shortcuts the user changed, read and stored.
    void LoadShortcutSettings() { m_accelerators.LoadSettings(); }
    void SaveShortcutSettings() { m_accelerators.SaveSettings(); }
    // Whatever its state, for the preferences' shortcut page.
    UI_Accelerators& AcceleratorTable() { return m_accelerators; }
    const std::map<UT_String, tMenuBarElem>& Elements() const { return m_menuBarElements; }

private:
    UI_Accelerators m_accelerators;
    bool m_actionsLoaded = false;
    std::map<UT_String, tMenuBarElem> m_menuBarElements;
    QMenuBar* m_menuBar = nullptr;
    XRV_AcceleratorHandler* m_acceleratorHandler = nullptr;
};
