// The application's actions, its menu bar and its style sheets.
#include "GUT_PopupMenu.h"
#include "IXRVLayoutManager.h"
#include "PR_Preferences.h"
#include "RM_ActionDefinitions.h"
#include "UI_StyleSheet.h"
#include "UI_StyleSheetEditor.h"
#include "UT_LoadString.h"
#include "XRVApplication.h"
#include "XRV_AcceleratorHandler.h"
#include "XRV_RecentFileList.h"

#include <QMenuBar>

#include <stdexcept>

namespace {
// A damaged definition file leaves what was built before the fault.
template <class Load> void LoadDefinitions(const char* what, Load load)
{
    // Only faults derived from std::exception are reported and swallowed; anything else thrown
    // reaches the caller.
    try {
        load();
    } catch (const std::exception& fault) {
        qWarning("%s: %s", what, fault.what());
    }
}
} // namespace

void XRVApplication::LoadActions(const UT_String& fileName)
{
    LoadDefinitions("actions", [&] { RM_LoadActions(fileName, m_accelerators, m_menuBar); });
    // Set even if the file was damaged: the table then holds whatever was read before the fault,
    // and the shortcuts in it still work through the handler made below.
    m_actionsLoaded = true;
    UI_Accelerators::SetApplicationTable(&m_accelerators);
    m_acceleratorHandler = new XRV_AcceleratorHandler(m_menuBar, this);
}

void XRVApplication::BuildMenus()
{
    // The file is read once. The loop below gives every missing menu an empty entry, so the map is
    // not empty afterwards even if reading failed, and later calls only set titles and positions
    // again.
    if (m_menuBarElements.empty()) {
        LoadDefinitions("menus", [&] {
            RM_LoadMenus(UT_String("default_menu_bar.xml"), m_accelerators, m_menuBar, &m_menuBarElements);
        });
        for (const char* name : MenuNames()) {
            if (m_menuBarElements.find(UT_String(name)) == m_menuBarElements.end())
                m_menuBarElements[UT_String(name)] = tMenuBarElem{-1, nullptr};
        }
        // Empties the bar of whatever reading put there, so that the loop below alone decides its
        // content and order. The menus themselves stay reachable through the map.
        m_menuBar->clear();
    }
    // Only the eight menus, in their order; one the file lacks shows its
    // title, disabled.
    int position = 0;
    for (const char* name : MenuNames()) {
        tMenuBarElem& element = m_menuBarElements[UT_String(name)];
        const QString title = UT_LoadString(UT_String(name), nullptr).ToQString();
        // Counts placeholders too, so a missing menu does not shift the ids of those after it.
        element.id = position++;
        if (element.menu) {
            element.menu->setTitle(title);
            m_menuBar->addMenu(element.menu);
        } else {
            QAction* placeholder = m_menuBar->addAction(title);
            placeholder->setEnabled(false);
        }
    }
    // Both submenus are found by their translated text, so this has to follow the loop that sets
    // the titles. One that is not found is simply left unconnected.
    if (QMenu* recent = GUT_PopupMenu::FindItem(m_menuBar, UT_LoadString("Recent Files").ToQString()))
        m_recentFiles->ConnectToMenu(recent);
    if (QMenu* window = GUT_PopupMenu::FindItem(m_menuBar, UT_LoadString("Window").ToQString()))
        m_layoutManager->ConnectToDropDownMenu(IXRVLayoutManager::kWindowMenu, window);
}

void XRVApplication::ApplyStyleSheet(const UT_String& name)
{
    std::list<UI_StyleSheet> sheets;
    UI_StyleSheetEditor::GetStyleSheetList(sheets);
    if (sheets.empty()) {
        // Without sheets the application's own is cleared, while the name in the preferences stays
        // as it was.
        setStyleSheet(QString());
        return;
    }
    // Both pointers refer into the local list, which must stay alive and unchanged until applyOn
    // is done. With sheets A, Default and B, asking for B gives B and asking for X gives Default;
    // without Default, X gives A.
    const UI_StyleSheet* chosen = nullptr;
    const UI_StyleSheet* fallback = nullptr;
    for (const UI_StyleSheet& sheet : sheets) {
        if (sheet.name(false) == name) {
            chosen = &sheet;
            break;
        }
        if (sheet.name(false) == UT_String("Default"))
            fallback = &sheet;
    }
    const UI_StyleSheet& applied = chosen ? *chosen : fallback ? *fallback : sheets.front();
    // Stores the name of the sheet really applied, so a request that fell back replaces the user's
    // earlier choice by the fallback.
    PR_Preferences::GetInstance().SetStyleSheet(applied.name(false));
    applied.applyOn(this);
}

void XRVApplication::GetStyleList(std::list<UT_String>& names) const
{
    std::list<UI_StyleSheet> sheets;
    UI_StyleSheetEditor::GetStyleSheetList(sheets);
    // Names are appended; what the caller's list already holds stays in front.
    for (const UI_StyleSheet& sheet : sheets)
        names.push_back(sheet.name(false));
}

// Most starts never show the editor: its form is read when it is first shown.
UI_StyleSheetEditor* XRVApplication::GetStyleSheetEditor()
{
    if (!m_styleSheetEditor)
        m_styleSheetEditor = new UI_StyleSheetEditor(nullptr);
    return m_styleSheetEditor;
}

void XRVApplication::ShowStyleSheetEditor()
{
    UI_StyleSheetEditor* editor = GetStyleSheetEditor();
    // Selects the stored name, which ApplyStyleSheet keeps equal to the sheet it applied.
    editor->Select(PR_Preferences::GetInstance().StyleSheet());
    editor->Show();
}
