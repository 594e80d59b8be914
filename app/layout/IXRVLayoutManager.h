#pragma once
// The one owner of the main window's workspace: it keeps the managed tool
// windows by id, the current layout and the known ones (the built-in and
// file layouts of the system, the user's own), applies a layout to the
// windows, switches full screen, and stores the user's layouts in the
// preferences ("UserPosition/") when a project closes. The workspace menu
// and the layout commands are its slots too; it is the named command target
// "XRVLayoutManager". The platform part (tool bars, full screen, hiding the
// floating tools, the Window menu, the main window's placement) is a
// subclass's.

#include "GUT_DropDownButtonHandler.h"
#include "UT_String.h"
#include "XRVLayout.h"
#include "XRVWindow.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <map>
#include <vector>

class GUT_CmdUI;
class QMdiSubWindow;
class QWidget;

class IXRVLayoutManager : public QObject, public GUT_DropDownButtonHandler
{
    Q_OBJECT
public:
    using WindowMap = std::map<int, XRVWindow*>;
    using LayoutList = std::vector<XRVLayout>;

    // Drop-down kinds the manager fills.
    static constexpr int kWindowMenu = 0;
    static constexpr int kWorkspaceList = 1;
    // Longest wait for the toolkit's pending work, in milliseconds.
    static constexpr int kPendingEventsMs = 5000;
    static constexpr int kIndirectUpdateDelayMs = 5;
    static constexpr const char* kPrefSection = "UserPosition/";
    static constexpr const char* kNamePattern = "[A-Za-z0-9_ -]+";

    IXRVLayoutManager();
    ~IXRVLayoutManager() override;

    // Windows.
    void AddWindows(XRVWindow* window);
    void RemoveWindows(int id, bool deleteIt);
    void RemoveWindows(XRVWindow* window, bool deleteIt);
    XRVWindow* GetWindow(int id) const;
    WindowMap::const_iterator BeginWindow() const { return m_windows.begin(); }
    WindowMap::const_iterator EndWindow() const { return m_windows.end(); }
    bool IsCentralWidget(int id) const;
    bool IsInCurrentLayoutMode(int id) const;
    bool WindowIsActive(int id) const;
    void UpdateEditorWindowID();

    static QSize GetWindowSizeHint(int id);
    static QSize GetWindowMinSizeHint(int id);
    static Qt::DockWidgetArea GetWindowDockArea(int id);
    // Tool windows that stay above the others and outlive floating full screen.
    static bool DoesWindowFloatOver(int id);

    // Layouts.
    bool Init(QMainWindow* mainWindow, const UT_String& layoutFile, int mode);
    const XRVLayout& currentLayout() const { return m_currentLayout; }
    bool IsDockingMode() const { return m_currentLayout.IsDockingMode(); }
    QMdiArea* workspace() const { return m_workspace; }
    QMainWindow* mainWindow() const { return m_mainWindow; }
    void SetCurrentLayout(const XRVLayout& layout, bool apply);
    void UpdateLayout();

    bool IsSystemLayout(int id) const;
    bool IsUserDefinedLayout(int id) const;
    bool DoesLayoutOverwriteSystemLayout(int id) const;
    int GetUniqueLayoutID() const;
    void BuildLayoutListForLayoutMode(int mode);
    XRVLayout GetLastFullScreenDockingLayout() const;

    // The file holds a count and that many records; a damaged or truncated
    // file adds the layouts read before the damage.
    void LoadPresetLayoutFromFile(const UT_String& file, LayoutList& list) const;
    // Replaces the file only once the whole list is written.
    bool SavePresetLayoutInFile(const UT_String& file, const LayoutList& list) const;
    void LoadPresetLayoutFromPref(LayoutList& list) const;
    void SavePresetLayoutInPref(const LayoutList& list) const;

    void SetupWindow(int id);
    void SetupCentralWindow(int id);
    void LoadWindowState(int id, const XRVLayout& layout);
    void SaveWindowState(int id, XRVLayout& layout);
    void SaveActualWindowsState(XRVLayout& layout);
    void SetupWorkspace();

    void ClosingApplication();
    void SetFullScreen(bool on);

    bool IsFullScreen() const { return m_fullScreen; }
    bool AreFloatingToolsHidden() const { return m_floatingToolsHidden; }
    const LayoutList& GetSystemLayouts() const { return m_systemLayouts; }
    const LayoutList& GetUserLayouts() const { return m_userLayouts; }
    const LayoutList& GetModeList() const { return m_modeList; }
    // The last layout of a mode (2 to 5), or XRVLayout(-1).
    XRVLayout GetLastLayout(int mode) const;
    QMenu* GetWorkspaceSubMenu() const { return m_workspaceSubMenu; }

    // Workspace menus.
    void PopulateWorkspace(QMenu* menu);
    void AddWorksapceSubMenu(QMenu* menu);
    void AddShowHideWindowsActions(QMenu* menu);

    // Platform part.
    virtual UT_String LayoutFileName() const = 0;
    virtual void LoadToolBars() = 0;
    virtual void DeleteToolBars() = 0;
    void PopulateDropDownMenu(eDropDownType kind, QWidget* menu) override;
    void OnDropDownMenuActivated(eDropDownType kind, int id) override;
    virtual void SaveMainWindowState() const;
    virtual void RestoreMainWindowState();
    virtual void EnterModalMode(bool enter) = 0;
    virtual void SaveOSSpeceficControlsState(XRVLayout& layout) = 0;
    virtual void RestoreOSSpeceficControlsState(const XRVLayout& layout) = 0;
    virtual QWidget* GetWindowParent(int id) const = 0;
    virtual void SetupAppForIdleState() = 0;
    virtual void SetupAppForDockSystem() = 0;
    virtual void SetupAppForFloatingSystem() = 0;
    virtual void SetupFullScreen(bool on) = 0;

Q_SIGNALS:
    void windowActivated(XRVWindow::XRVWindow_t id);

public Q_SLOTS:
    virtual void OnShowFullScreen();
    virtual void OnUpdateShowFullScreen(GUT_CmdUI* cmdUI);
    virtual void OnShowFloatingTools() = 0;
    virtual void OnUpdateShowFloatingTools(GUT_CmdUI* cmdUI);
    virtual void PopulateWindowMenu(QMenu* menu);
    virtual void OnMenuWindowActivated(int id);

    void UpdateLayoutIndirect();
    void OnUpdateCurrentLayout();
    void OnWindowActivated(QWidget* widget);

    // Layout commands.
    void OnNewLayout();
    void OnUpdateNewLayout(GUT_CmdUI* cmdUI);
    void OnSaveCurrentLayout();
    void OnUpdateSaveCurrentLayout(GUT_CmdUI* cmdUI);
    void OnRenameCurrentLayout();
    void OnUpdateRenameCurrentLayout(GUT_CmdUI* cmdUI);
    void OnDeleteCurrentLayout();
    void OnUpdateDeleteCurrentLayout(GUT_CmdUI* cmdUI);
    void OnRestoreCurrentLayout();
    void OnUpdateRestoreCurrentLayout(GUT_CmdUI* cmdUI);
    void OnToggleSideDockPriority();
    void OnUpdateToggleSideDockPriority(GUT_CmdUI* cmdUI);

    void OnWorkspaceSubMenuActivated(int id);
    void OnWorkspaceActivated(int id);
    void WorkspaceSubMenuDestroyed();
    void PopulateWorkspaceSubMenu();

protected:
    bool IsFullScreenFlagSet() const { return m_fullScreen; }
    void SetFullScreenFlag(bool on) { m_fullScreen = on; }
    void SetFloatingToolsHidden(bool hidden) { m_floatingToolsHidden = hidden; }
    // The main window forgets the workspace when the central window takes its place.
    void ForgetWorkspace() { m_workspace = nullptr; }
    // Takes a managed window out of the central area without deleting it.
    void ReleaseCentralWidget(XRVWindow* window);
    static void ProcessPendingEvents();
    // Adds the action of the application's shortcut table to the menu and
    // validates it; an action the table lacks is left out.
    static void AddApplicationAction(QMenu* menu, const char* id);

private:
    const XRVLayout* FindLayout(const LayoutList& list, int id) const;
    XRVLayout* FindLayout(LayoutList& list, int id);
    void StoreLastLayout(int mode, const XRVLayout& layout);
    // Asks for a layout name until the answer is not empty; false when cancelled.
    bool AskForLayoutName(const UT_String& titleId, const UT_String& labelId, UT_String& name,
                          bool warnWhenEmpty) const;
    void AddSubWindowFor(XRVWindow* window);
    void OnSubWindowActivated(QMdiSubWindow* subWindow);

    QPointer<QMainWindow> m_mainWindow;
    QPointer<QMdiArea> m_workspace;
    bool m_fullScreen = false;
    bool m_floatingToolsHidden = false;
    QPointer<QMenu> m_workspaceSubMenu;
    WindowMap m_windows;
    XRVLayout m_currentLayout;
    LayoutList m_modeList;
    LayoutList m_systemLayouts;
    LayoutList m_userLayouts;
    std::map<int, XRVLayout> m_lastLayouts;
    bool m_updateBlocked = true;
};
