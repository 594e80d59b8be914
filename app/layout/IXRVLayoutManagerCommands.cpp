// The layout commands and workspace menus of IXRVLayoutManager.

#include "IXRVLayoutManager.h"

#include "GUT_Action.h"
#include "GUT_CmdUI.h"
#include "GUT_ModalDialogs.h"
#include "UI_Accelerators.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "XRVApplicationLink.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

UT_String Text(const char* id)
{
    return UT_LoadString(UT_String(id), nullptr);
}

// The text of the id used as a format with the layout's name.
UT_String TextWithName(const char* id, const QString& name)
{
    return UT_FormatMessage(Text(id).c_str(), UT_String(name));
}

// The show/hide items of the Window menu, by window id; 0 marks a separator.
constexpr int kShowHideOrder[] = {2, 3, 5, 4, 0, 10, 6, 9, 0, 14, 15, 12, 13, 11, 16, 0, 7, 8};

} // namespace

// The shortcut table may be null and the id unknown; both cases end in a null action and leave the
// menu as it was.
void IXRVLayoutManager::AddApplicationAction(QMenu* menu, const char* id)
{
    const UI_Accelerators* table = UI_Accelerators::GetApplicationTable();
    GUT_Action* action = table ? table->GetAction(QString::fromUtf8(id)) : nullptr;
    if (!action)
        return;
    action->addTo(menu);
    action->validateAction();
}

// The name goes in as the proposal and comes out as the answer. The loop ends only on a cancelled
// dialog or a name that is not empty, so callers need not test for an empty name after true.
bool IXRVLayoutManager::AskForLayoutName(const UT_String& titleId, const UT_String& labelId, UT_String& name,
                                         bool warnWhenEmpty) const
{
    // The validator matches the whole text, so "Plan 2" passes and "Plan/2" does not because of
    // the slash. It lives outside the loop since each round of the dialog uses it.
    QRegularExpressionValidator validator{QRegularExpression(QString::fromLatin1(kNamePattern))};
    // Kept because the dialog overwrites the name; the silent branch below needs the proposal
    // again.
    const UT_String start = name;
    for (;;) {
        if (!GUT_ModalDialogs::AskForOneString(m_mainWindow, UT_LoadString(titleId, nullptr),
                                               UT_LoadString(labelId, nullptr), name, &validator))
            return false;
        if (!name.empty())
            return true;
        // With the warning, the next dialog opens on the empty name; without it, the original
        // proposal is put back and no message appears.
        if (warnWhenEmpty)
            UT_MessageBox(UT_MessageHandler::MessageType(1), UT_String(), Text("IDS_NAME_CANNOT_BE_EMPTY"),
                          UT_String(), UT_String(), UT_String());
        else
            name = start;
    }
}

// Records the present window arrangement and stores a copy of it as a new user layout under a free
// id. The windows already stand as recorded, so the new layout becomes current without being
// applied.
void IXRVLayoutManager::OnNewLayout()
{
    UT_String name = Text("IDS_APP_USER_LAYOUT_1");
    if (!AskForLayoutName(UT_String("IDS_APP_LAYOUT_NAME"), UT_String("IDS_APP_ENTER_LAYOUT_NAME"), name,
                          false))
        return;
    // This comes before the snapshot, so that the window states are not taken while the floating
    // tools count as hidden.
    if (m_floatingToolsHidden)
        OnShowFloatingTools();
    SaveActualWindowsState(m_currentLayout);
    XRVLayout layout(GetUniqueLayoutID());
    layout.CopyLayoutInfo(m_currentLayout);
    layout.SetName(name.ToQString());
    // Set after the copy, so that a link the current layout had to a system layout cannot carry
    // over to the new one.
    layout.SetOverWritedLayout(XRVLayout::eNoLayout);
    m_userLayouts.push_back(layout);
    // The mode list is built from the user layouts, so the new entry must already be in
    // m_userLayouts here.
    BuildLayoutListForLayoutMode(layout.GetLayoutMode());
    SetCurrentLayout(layout, false);
}

void IXRVLayoutManager::OnUpdateNewLayout(GUT_CmdUI* cmdUI)
{
    if (cmdUI)
        cmdUI->SetEnabled(XRVApplicationLink::ProjectIsOpen());
}

// A user layout is overwritten in place. A system layout is left untouched: its changed state goes
// into a new user layout that names it as overwritten, and the mode list then shows that one
// instead. Saving system layout 7, for example, adds a user layout with a free id whose
// overwritten layout is 7.
void IXRVLayoutManager::OnSaveCurrentLayout()
{
    if (m_floatingToolsHidden)
        OnShowFloatingTools();
    SaveActualWindowsState(m_currentLayout);
    const int id = m_currentLayout.GetID();
    if (!IsSystemLayout(id)) {
        // An id that is in neither list has no entry to update; only m_currentLayout keeps the
        // snapshot then.
        XRVLayout* user = FindLayout(m_userLayouts, id);
        if (!user)
            return;
        *user = m_currentLayout;
        BuildLayoutListForLayoutMode(m_currentLayout.GetLayoutMode());
        return;
    }
    XRVLayout layout(GetUniqueLayoutID());
    layout.CopyLayoutInfo(m_currentLayout);
    layout.SetOverWritedLayout(id);
    m_userLayouts.push_back(layout);
    BuildLayoutListForLayoutMode(layout.GetLayoutMode());
    SetCurrentLayout(layout, false);
}

void IXRVLayoutManager::OnUpdateSaveCurrentLayout(GUT_CmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    const int id = m_currentLayout.GetID();
    // Ids 1 to 4 keep the command disabled even with a project open: 4 is refused, 5 is accepted.
    const bool enabled = XRVApplicationLink::ProjectIsOpen() && (id < 1 || id > 4);
    cmdUI->SetEnabled(enabled);
    cmdUI->SetText(enabled ? TextWithName("IDS_SAVE_THIS_LAYOUT", m_currentLayout.GetName())
                           : Text("IDS_SAVE_LAYOUT"));
}

void IXRVLayoutManager::OnRenameCurrentLayout()
{
    UT_String name(m_currentLayout.GetName());
    if (!AskForLayoutName(UT_String("IDS_RENAME_LAYOUT"), UT_String("IDS_WORKSPACE_NAME"), name, true))
        return;
    // Only entries of the user list can be renamed. The pointer stays good to the end of the
    // method, because rebuilding the mode list copies from m_userLayouts without changing it.
    XRVLayout* user = FindLayout(m_userLayouts, m_currentLayout.GetID());
    if (!user)
        return;
    user->SetName(name.ToQString());
    BuildLayoutListForLayoutMode(m_currentLayout.GetLayoutMode());
    // m_currentLayout is a separate copy, so it has to be replaced to take on the new name.
    SetCurrentLayout(*user, false);
}

void IXRVLayoutManager::OnUpdateRenameCurrentLayout(GUT_CmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    const int id = m_currentLayout.GetID();
    const bool enabled =
        XRVApplicationLink::ProjectIsOpen() && !IsSystemLayout(id) && !DoesLayoutOverwriteSystemLayout(id);
    cmdUI->SetEnabled(enabled);
    cmdUI->SetText(enabled ? TextWithName("IDS_RENAME_THIS_LAYOUT", m_currentLayout.GetName())
                           : Text("IDS_RENAME_LAYOUT"));
}

// Removes only layouts that are the user's own. One that replaces a system layout fails the search
// and stays; OnRestoreCurrentLayout is the way to remove that kind.
void IXRVLayoutManager::OnDeleteCurrentLayout()
{
    const int id = m_currentLayout.GetID();
    const auto found =
        std::find_if(m_userLayouts.begin(), m_userLayouts.end(), [id](const XRVLayout& layout) {
            return layout.GetID() == id && layout.GetOverWritedLayout() < 1;
        });
    if (found == m_userLayouts.end())
        return;
    m_userLayouts.erase(found);
    // Read before SetCurrentLayout, which replaces the layout the mode is taken from.
    const int mode = m_currentLayout.GetLayoutMode();
    SetCurrentLayout(XRVLayout::DefaultLayout(mode), true);
    BuildLayoutListForLayoutMode(mode);
}

void IXRVLayoutManager::OnUpdateDeleteCurrentLayout(GUT_CmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    const int id = m_currentLayout.GetID();
    const bool enabled = XRVApplicationLink::ProjectIsOpen() && IsUserDefinedLayout(id) &&
                         !DoesLayoutOverwriteSystemLayout(id);
    cmdUI->SetEnabled(enabled);
    cmdUI->SetText(enabled ? TextWithName("IDS_DELETE_THIS_LAYOUT", m_currentLayout.GetName())
                           : Text("IDS_DELETE_LAYOUT"));
}

// Drops the user's replacement and goes back to the system layout it stood for. Both must be found
// before anything is erased, so a current layout that replaces nothing is left alone.
void IXRVLayoutManager::OnRestoreCurrentLayout()
{
    const XRVLayout* system = FindLayout(m_systemLayouts, m_currentLayout.GetOverWritedLayout());
    const int id = m_currentLayout.GetID();
    const auto user = std::find_if(m_userLayouts.begin(), m_userLayouts.end(),
                                   [id](const XRVLayout& layout) { return layout.GetID() == id; });
    if (!system || user == m_userLayouts.end())
        return;
    m_userLayouts.erase(user);
    // A copy, so that the later use of its mode does not depend on the list entry after the layout
    // has been switched.
    const XRVLayout restored = *system;
    SetCurrentLayout(restored, true);
    // With the replacement erased, the rebuilt list shows the system layout in its own place
    // again.
    BuildLayoutListForLayoutMode(restored.GetLayoutMode());
}

void IXRVLayoutManager::OnUpdateRestoreCurrentLayout(GUT_CmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    const bool enabled =
        XRVApplicationLink::ProjectIsOpen() && DoesLayoutOverwriteSystemLayout(m_currentLayout.GetID());
    cmdUI->SetEnabled(enabled);
    cmdUI->SetText(enabled ? TextWithName("IDS_RESTORE_THIS_LAYOUT", m_currentLayout.GetName())
                           : Text("IDS_RESTORE_LAYOUT"));
}

// Hands all four corners of the main window either to the side docks or to the top and bottom
// docks. The top left corner alone tells the present state: if the left area owns it, top and
// bottom take all corners and span the full width; the next call gives them back to the sides.
void IXRVLayoutManager::OnToggleSideDockPriority()
{
    if (!IsDockingMode() || !m_mainWindow)
        return;
    const bool sidesOwnCorners = m_mainWindow->corner(Qt::TopLeftCorner) == Qt::LeftDockWidgetArea;
    const Qt::DockWidgetArea topLeft = sidesOwnCorners ? Qt::TopDockWidgetArea : Qt::LeftDockWidgetArea;
    const Qt::DockWidgetArea topRight = sidesOwnCorners ? Qt::TopDockWidgetArea : Qt::RightDockWidgetArea;
    const Qt::DockWidgetArea bottomLeft = sidesOwnCorners ? Qt::BottomDockWidgetArea : Qt::LeftDockWidgetArea;
    const Qt::DockWidgetArea bottomRight =
        sidesOwnCorners ? Qt::BottomDockWidgetArea : Qt::RightDockWidgetArea;
    m_mainWindow->setCorner(Qt::TopLeftCorner, topLeft);
    m_mainWindow->setCorner(Qt::TopRightCorner, topRight);
    m_mainWindow->setCorner(Qt::BottomLeftCorner, bottomLeft);
    m_mainWindow->setCorner(Qt::BottomRightCorner, bottomRight);
}

void IXRVLayoutManager::OnUpdateToggleSideDockPriority(GUT_CmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    cmdUI->SetEnabled(XRVApplicationLink::ProjectIsOpen() && IsDockingMode());
    // Reads the same corner as the toggle does, so the check mark and the next switch agree.
    cmdUI->SetCheck(m_mainWindow && m_mainWindow->corner(Qt::TopLeftCorner) == Qt::LeftDockWidgetArea, true);
}

// Refills the menu from the mode list in two passes: first the system layouts and their
// replacements, then the user's own, followed by the layout commands. The caller must have the
// mode list up to date, as it is not rebuilt here.
void IXRVLayoutManager::PopulateWorkspace(QMenu* menu)
{
    if (!menu)
        return;
    menu->clear();
    const bool projectOpen = XRVApplicationLink::ProjectIsOpen();
    const auto addItem = [&](const XRVLayout& layout, const QString& text) {
        QAction* item = menu->addAction(text);
        // The id stored here is what the submenu's triggered handler reads to tell which layout
        // was chosen.
        item->setData(layout.GetID());
        item->setEnabled(projectOpen);
        item->setCheckable(true);
        item->setChecked(layout.GetID() == m_currentLayout.GetID());
    };
    std::size_t position = 0;
    for (const XRVLayout& layout : m_modeList) {
        if (!IsSystemLayout(layout.GetID()) && !DoesLayoutOverwriteSystemLayout(layout.GetID()))
            continue;
        // Names of system layouts are string ids.
        const UT_String looked = UT_LoadString(UT_String(layout.GetName()), nullptr);
        // If the lookup finds no text, the stored name itself is shown, so the item is never left
        // blank by a failed lookup.
        addItem(layout, looked.empty() ? layout.GetName() : looked.ToQString());
        ++position;
    }
    // Separates the groups only if both have items: 3 of 5 layouts in the first group gives a
    // separator, 3 of 3 or 0 of 5 does not.
    if (position != 0 && position < m_modeList.size())
        menu->addSeparator();
    for (const XRVLayout& layout : m_modeList)
        if (!IsSystemLayout(layout.GetID()) && !DoesLayoutOverwriteSystemLayout(layout.GetID()))
            addItem(layout, layout.GetName());
    menu->addSeparator();
    for (const char* id : {"newLayout", "saveLayout", "renameLayout", "restoreLayout", "deleteLayout"})
        AddApplicationAction(menu, id);
}

void IXRVLayoutManager::AddWorksapceSubMenu(QMenu* menu)
{
    if (!menu)
        return;
    if (m_workspaceSubMenu) {
        // Disconnected first, so that deleting the old submenu does not call back into
        // WorkspaceSubMenuDestroyed.
        m_workspaceSubMenu->disconnect(this);
        delete m_workspaceSubMenu.data();
    }
    auto* subMenu = new QMenu(Text("IDS_WORKSPACES").ToQString(), menu);
    m_workspaceSubMenu = subMenu;
    connect(subMenu, &QObject::destroyed, this, &IXRVLayoutManager::WorkspaceSubMenuDestroyed);
    // Filling the submenu as it opens keeps the check mark, the enabled state and the layouts
    // current without updating it on each change.
    connect(subMenu, &QMenu::aboutToShow, this, &IXRVLayoutManager::PopulateWorkspaceSubMenu);
    connect(subMenu, &QMenu::triggered, this, [this](QAction* item) {
        // The layout commands sit in the same menu and also arrive here; an action whose data does
        // not convert to an integer is not taken for a layout.
        bool isId = false;
        const int id = item->data().toInt(&isId);
        if (isId)
            OnWorkspaceSubMenuActivated(id);
    });
    menu->addMenu(subMenu);
}

void IXRVLayoutManager::WorkspaceSubMenuDestroyed()
{
    m_workspaceSubMenu = nullptr;
}

void IXRVLayoutManager::PopulateWorkspaceSubMenu()
{
    PopulateWorkspace(m_workspaceSubMenu);
}

void IXRVLayoutManager::OnWorkspaceSubMenuActivated(int id)
{
    OnWorkspaceActivated(id);
}

void IXRVLayoutManager::OnWorkspaceActivated(int id)
{
    // Only the mode list is searched, so an id that is not offered in the present docking or
    // floating list does nothing.
    const XRVLayout* layout = FindLayout(m_modeList, id);
    if (layout)
        SetCurrentLayout(*layout, true);
}

void IXRVLayoutManager::AddShowHideWindowsActions(QMenu* menu)
{
    if (!menu)
        return;
    for (int id : kShowHideOrder) {
        if (id == 0) {
            menu->addSeparator();
            continue;
        }
        // Windows that are not managed are skipped, while the separators stay. The action id is
        // built from the object name: a window named "Editor" would look up "EditorShowHide".
        if (const XRVWindow* window = GetWindow(id))
            AddApplicationAction(menu,
                                 (window->objectName() + QLatin1String("ShowHide")).toUtf8().constData());
    }
}
