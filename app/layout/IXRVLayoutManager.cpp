/*
 * Keeps the registered windows, by id, in step with the current layout, docking or floating. Init
 * loads the layout lists and picks the first layout; SetCurrentLayout replaces it, and
 * OnUpdateCurrentLayout puts it on screen: central window, window modes, full screen, main window
 * state, then the windows' own records. SaveActualWindowsState goes the other way, from screen to
 * layout. The last layout of each mode is kept in m_lastLayouts, which is how full screen finds
 * its way back. m_updateBlocked stops updates once the application is closing.
 */
#include "IXRVLayoutManager.h"

#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "GUT_DockWidget.h"
#include "PR_Preferences.h"
#include "UI_WindowState.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "XRVApplicationLink.h"
#include "XRVDockArrangement.h"
#include "XRVEditorView.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QFrame>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace {

using WindowInfo = UI_WindowState::WindowInfo_t;

// The exposure sheet, the library and the timeline keep their splitters in
// every layout, and their place in floating ones.
bool KeepsSplitters(int id)
{
    return id == XRVWindow::eDopeSheet || id == XRVWindow::eTemplateBrowser || id == XRVWindow::eTimeLine;
}

// While this is on, Init passes over the preferred starting layout, and docking layouts without a
// saved state are not arranged in code.
bool EditingSystemLayouts()
{
    return PR_Preferences::GetInstance().EditSystemLayoutMode();
}

// The built-in record of a window in a mode, with the main window's fallback
// place when the built-in layout has none.
WindowInfo DefaultRecord(int mode, int id)
{
    // The fallback is filled in before the lookup, which leaves it standing when the built-in
    // layout has no record for the id.
    WindowInfo info;
    info.window = id;
    info.geometry = QRect(10, 10, 80, 80);
    info.relative = true;
    XRVLayout::DefaultLayout(mode).GetWindowInfo(id, info);
    return info;
}

} // namespace

IXRVLayoutManager::IXRVLayoutManager()
{
    setObjectName(QStringLiteral("XRVLayoutManager"));
    GUT_ActionTargetList::GetInstance().RegisterTarget(this);
}

IXRVLayoutManager::~IXRVLayoutManager()
{
    GUT_ActionTargetList::GetInstance().UnregisterTarget(this);
    if (m_workspaceSubMenu)
        m_workspaceSubMenu->disconnect(this);
}

// ---- Windows

void IXRVLayoutManager::AddWindows(XRVWindow* window)
{
    // The first window registered under an id keeps it; a second one with the same id is ignored.
    if (!window || m_windows.count(window->windowId()))
        return;
    // The entry must exist before SetupWindow, which finds the window by its id.
    m_windows[window->windowId()] = window;
    SetupWindow(window->windowId());
    window->Hide();
}

void IXRVLayoutManager::RemoveWindows(int id, bool deleteIt)
{
    const auto found = m_windows.find(id);
    if (found == m_windows.end())
        return;
    XRVWindow* window = found->second;
    // Detaching comes before the erase, because IsCentralWidget looks the window up in the map.
    if (IsCentralWidget(id))
        ReleaseCentralWidget(window);
    if (IsDockingMode() && m_mainWindow && GetWindowParent(id) == m_mainWindow) {
        if (auto* dock = qobject_cast<QDockWidget*>(window->window()))
            m_mainWindow->removeDockWidget(dock);
    }
    m_windows.erase(found);
    // Without deleteIt the window stays alive, detached from the map, and is the caller's concern.
    if (deleteIt)
        delete window;
}

void IXRVLayoutManager::RemoveWindows(XRVWindow* window, bool deleteIt)
{
    if (window)
        RemoveWindows(window->windowId(), deleteIt);
}

XRVWindow* IXRVLayoutManager::GetWindow(int id) const
{
    const auto found = m_windows.find(id);
    return found == m_windows.end() ? nullptr : found->second;
}

bool IXRVLayoutManager::IsCentralWidget(int id) const
{
    const XRVWindow* window = GetWindow(id);
    // The test of the outer widget matters: without it, a window with none would match a main
    // window that has no central widget, null against null.
    return window && m_mainWindow && window->window() && window->window() == m_mainWindow->centralWidget();
}

bool IXRVLayoutManager::IsInCurrentLayoutMode(int id) const
{
    const XRVWindow* window = GetWindow(id);
    if (!window)
        return false;
    // A window already set up as a window of its own stays so in a floating
    // layout: setting it up again would move it, restyling its whole tree.
    return IsDockingMode() || window->windowMode() == XRVWindow::eTopLevel;
}

bool IXRVLayoutManager::WindowIsActive(int id) const
{
    const XRVWindow* window = GetWindow(id);
    if (!window || !window->window())
        return false;
    if (IsDockingMode())
        return !m_workspace && window->window()->isActiveWindow();
    if (!m_workspace)
        return window->window()->isActiveWindow();
    // In the workspace the active object is the QMdiSubWindow around a window, so its inner widget
    // is what gets compared.
    const QMdiSubWindow* active = m_workspace->activeSubWindow();
    return active && active->widget() == window->window();
}

void IXRVLayoutManager::UpdateEditorWindowID()
{
    static constexpr std::array<std::pair<const char*, XRVWindow::XRVWindow_t>, 4> kEditors{{
        {"IDS_WINDOWNAME_DRAWINGVIEW", XRVWindow::eDrawingView},
        {"IDS_WINDOWNAME_CAMERAVIEW", XRVWindow::eCameraView},
        {"IDS_WINDOWNAME_SIDEVIEW", XRVWindow::eSideView},
        {"IDS_WINDOWNAME_TOPVIEW", XRVWindow::eTopView},
    }};
    // The editors are collected first, as the ids are changed while the map still has the old
    // keys.
    std::vector<XRVWindow*> editors;
    for (int id = XRVWindow::eDrawingView; id <= XRVWindow::eSideView; ++id)
        if (XRVWindow* window = GetWindow(id))
            editors.push_back(window);
    // Targets are unregistered before their ids change and registered again at the end, once ids
    // and map keys agree. A window that holds no editor view keeps its id but is still registered
    // again.
    for (XRVWindow* window : editors) {
        GUT_ActionTargetList::GetInstance().UnregisterTarget(window);
        const auto* view = dynamic_cast<const XRVEditorView*>(window->internalWidget());
        if (!view)
            continue;
        const UT_String name = view->GetEditorEnvironmentName();
        for (const auto& [titleId, id] : kEditors) {
            // Names are compared as localized text, so an environment is recognized by the title
            // in the current language; a name that matches none of the four leaves the window as
            // it was.
            if (UT_LoadString(UT_String(titleId), nullptr) == name) {
                window->SetWindowId(id);
                window->SetInternalName(UT_String(XRVWindow::InternalName(id)));
                window->SetWindowTitle(name);
                break;
            }
        }
    }
    // Each entry moves to the key of the id its window now carries; a
    // window never moves more often than there are editors.
    for (int key = XRVWindow::eDrawingView; key <= XRVWindow::eSideView; ++key) {
        // Swapping resolves cycles. If keys 2, 3 and 4 hold windows carrying 3, 4 and 2, the first
        // swap settles key 3 and the second settles keys 4 and 2. The limit ends the loop when two
        // windows carry the same id, which would otherwise swap places forever.
        for (std::size_t moves = 0; moves < editors.size(); ++moves) {
            const auto entry = m_windows.find(key);
            if (entry == m_windows.end())
                break;
            const int carried = entry->second->windowId();
            if (carried == key)
                break;
            XRVWindow* moving = entry->second;
            const auto other = m_windows.find(carried);
            // The wanted key is free, so the window moves there and its old key disappears.
            if (other == m_windows.end()) {
                m_windows.erase(entry);
                m_windows[carried] = moving;
                break;
            }
            entry->second = other->second;
            other->second = moving;
        }
    }
    for (XRVWindow* window : editors)
        GUT_ActionTargetList::GetInstance().RegisterTarget(window);
}

namespace {

// The preferred and the smallest size of a managed window, by window id.
struct ManagedWindowSizes
{
    // Serves a docked window both as size hint and as its first floating size.
    QSize preferred;
    // Set on the window's inner widget, while the dock around it gets a minimum hint of 0 by 0.
    QSize minimum;
};

// Ids outside 2 to 16 fall to the default, 200 by 200 for both sizes.
ManagedWindowSizes ManagedWindowSizesOf(int id)
{
    switch (id) {
    case 2:
    case 3:
    case 4:
    case 5:
        return {{375, 375}, {50, 50}};
    case 6:
    case 7:
        return {{550, 500}, {220, 220}};
    case 8:
    case 12:
    case 13:
    case 14:
    case 15:
        return {{250, 300}, {250, 300}};
    case 9:
    case 10:
        return {{1000, 300}, {425, 100}};
    case 11:
    case 16:
        return {{300, 360}, {265, 459}};
    default:
        return {{200, 200}, {200, 200}};
    }
}

} // namespace

QSize IXRVLayoutManager::GetWindowSizeHint(int id)
{
    return ManagedWindowSizesOf(id).preferred;
}

QSize IXRVLayoutManager::GetWindowMinSizeHint(int id)
{
    return ManagedWindowSizesOf(id).minimum;
}

// Covers ids 2 to 16. For others the answer is NoDockWidgetArea, which SetupWindow takes as a sign
// not to add the dock to the main window.
Qt::DockWidgetArea IXRVLayoutManager::GetWindowDockArea(int id)
{
    if (id >= 2 && id <= 5)
        return Qt::LeftDockWidgetArea;
    if (id == 6 || id == 7 || id == 9 || id == 10)
        return Qt::BottomDockWidgetArea;
    if (id == 8 || (id >= 11 && id <= 16))
        return Qt::RightDockWidgetArea;
    return Qt::NoDockWidgetArea;
}

// These windows become tool windows in a floating layout and stay out of the workspace area.
bool IXRVLayoutManager::DoesWindowFloatOver(int id)
{
    return id == XRVWindow::eSceneList || id == XRVWindow::ePropertyTabs;
}

// ---- Start, applying and switching layouts

bool IXRVLayoutManager::Init(QMainWindow* mainWindow, const UT_String& layoutFile, int mode)
{
    m_mainWindow = mainWindow;
    if (m_mainWindow) {
        m_mainWindow->setDockNestingEnabled(true);
        m_mainWindow->setDockOptions(m_mainWindow->dockOptions() | QMainWindow::VerticalTabs);
    }
    m_fullScreen = false;
    m_floatingToolsHidden = false;

    // Each of the four modes gets an entry, so the first switch to or from full screen already
    // finds a layout to go to.
    m_lastLayouts.clear();
    m_lastLayouts[XRVLayout::eFloating] = XRVLayout::DefaultFloatingLayout();
    m_lastLayouts[XRVLayout::eFullScreenFloating] = XRVLayout::DefaultFullScreenFloatingLayout();
    m_lastLayouts[XRVLayout::eDocking] = XRVLayout::DefaultDockingLayout();
    m_lastLayouts[XRVLayout::eFullScreenDocking] = GetLastFullScreenDockingLayout();

    m_systemLayouts = {XRVLayout::DefaultFloatingLayout(), XRVLayout::DefaultDockingLayout()};
    LoadPresetLayoutFromFile(layoutFile, m_systemLayouts);
    m_userLayouts.clear();
    LoadPresetLayoutFromPref(m_userLayouts);
    BuildLayoutListForLayoutMode(mode);

    int startId =
        PR_Preferences::GetInstance().LoadUserPref(UT_String("General"), UT_String("StartingLayout"), 0);
    // 0 stands for no choice and is replaced by the id of the mode's built-in layout.
    if (startId == 0)
        startId = XRVLayout::DefaultLayout(mode).GetID();
    const bool docking = XRVLayout::IsDockingMode(mode);
    const XRVLayout* start = nullptr;
    for (const XRVLayout& layout : m_modeList) {
        // The id alone is not enough: a preferred floating layout is passed over when the
        // application starts in a docking mode, and the built-in layout is used.
        if (layout.GetID() == startId && layout.IsDockingMode() == docking) {
            start = &layout;
            break;
        }
    }
    if (start && !EditingSystemLayouts())
        m_currentLayout = *start;
    else
        m_currentLayout = docking ? XRVLayout::DefaultDockingLayout() : XRVLayout::DefaultFloatingLayout();

    // Needs m_currentLayout, whose mode selects the fallback placement of the main window.
    RestoreMainWindowState();
    SetupAppForIdleState();
    return m_currentLayout.IsValid();
}

void IXRVLayoutManager::SetCurrentLayout(const XRVLayout& layout, bool apply)
{
    if (!layout.IsValid())
        return;
    // The layout may be an entry of a list this call changes.
    const XRVLayout next = layout;
    // Hidden tools come back before the state is saved, or the old layout would record them as
    // hidden.
    if (m_floatingToolsHidden)
        OnShowFloatingTools();
    // The arrangement on screen is saved only when the mode changes. Moving from docking to full
    // screen docking stores the docking arrangement for the way back; moving between two layouts
    // of one mode does not store the old one.
    if (next.GetLayoutMode() != m_currentLayout.GetLayoutMode()) {
        SaveActualWindowsState(m_currentLayout);
        StoreLastLayout(m_currentLayout.GetLayoutMode(), m_currentLayout);
    }
    m_currentLayout = next;
    // Without apply only the current layout changes, and the caller has to bring the screen in
    // line, as OnShowFullScreen does for floating layouts.
    if (apply) {
        m_updateBlocked = false;
        OnUpdateCurrentLayout();
    }
}

void IXRVLayoutManager::UpdateLayout()
{
    // Lifts the block set by ClosingApplication; the delayed update does not, so it does nothing
    // while the block is set.
    m_updateBlocked = false;
    OnUpdateCurrentLayout();
}

void IXRVLayoutManager::UpdateLayoutIndirect()
{
    ProcessPendingEvents();
    // The timer is bound to this object, so an update still waiting when the manager is destroyed
    // is dropped.
    QTimer::singleShot(kIndirectUpdateDelayMs, this, &IXRVLayoutManager::OnUpdateCurrentLayout);
}

void IXRVLayoutManager::OnUpdateCurrentLayout()
{
    if (m_updateBlocked || !m_currentLayout.IsValid())
        return;
    // One pass works on one layout, even if a call below changes m_currentLayout.
    const XRVLayout layout = m_currentLayout;
    // A window that is central now but not in the new layout is taken out first. Left in place, it
    // would be deleted by the main window when another central widget is set.
    if (m_mainWindow && m_mainWindow->centralWidget()) {
        for (const auto& [id, window] : m_windows) {
            if (IsCentralWidget(id) && id != layout.centralWindow()) {
                ReleaseCentralWidget(window);
                SetupWindow(id);
                window->Hide();
            }
        }
    }
    if (layout.IsDockingMode())
        SetupAppForDockSystem();
    else
        SetupAppForFloatingSystem();
    // While docking mode is on, IsInCurrentLayoutMode is true for each registered window, so this
    // loop has work only in floating layouts, for windows that are not yet top-level.
    for (const auto& [id, window] : m_windows)
        if (!IsInCurrentLayoutMode(id))
            SetupWindow(id);
    if (layout.IsDockingMode())
        SetupCentralWindow(layout.centralWindow());
    SetupFullScreen(layout.IsFullScreenMode());
    if (m_mainWindow) {
        // Built-in docking layouts have no saved state to restore: they are
        // arranged in code, except while the system layouts are being made.
        if (layout.GetMainWindowState().isEmpty() && layout.IsDockingMode()) {
            if (!EditingSystemLayouts())
                XRVDockArrangement::Arrange(m_mainWindow, layout.GetLayoutMode());
        } else {
            // The version 0 must match the one given to saveState, or Qt refuses the bytes. An
            // empty state, as a floating layout may have, is refused as well and changes nothing.
            m_mainWindow->restoreState(layout.GetMainWindowState(), 0);
        }
    }
    // Comes after the docks have their places, because resizing a window afterwards would shift
    // the splitter sizes loaded here.
    for (const auto& entry : m_windows)
        LoadWindowState(entry.first, layout);
    RestoreOSSpeceficControlsState(layout);
}

void IXRVLayoutManager::SetFullScreen(bool on)
{
    // OnShowFullScreen is a toggle, so calling it when the state already fits would undo it.
    if (m_fullScreen != on)
        OnShowFullScreen();
}

void IXRVLayoutManager::OnShowFullScreen()
{
    // Entering full screen takes an open project; leaving it does not, so closing the project
    // cannot trap the user there.
    if (!XRVApplicationLink::ProjectIsOpen() && !m_fullScreen)
        return;
    if (m_floatingToolsHidden)
        OnShowFloatingTools();
    const int mode = m_currentLayout.GetLayoutMode();
    if (m_fullScreen) {
        SetCurrentLayout(GetLastLayout(XRVLayout::NormalVariant(mode)), true);
    } else if (!IsDockingMode()) {
        // A floating layout is adopted without being applied, and just the main window goes full
        // screen. Docking layouts, and the way back from either, are applied in full.
        SetCurrentLayout(GetLastLayout(XRVLayout::FullScreenVariant(mode)), false);
        SetupFullScreen(true);
    } else {
        SetCurrentLayout(GetLastLayout(XRVLayout::FullScreenVariant(mode)), true);
    }
}

void IXRVLayoutManager::OnUpdateShowFullScreen(GUT_CmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    // The same condition as in OnShowFullScreen: the entry stays usable in full screen even
    // without a project.
    cmdUI->SetEnabled(XRVApplicationLink::ProjectIsOpen() || m_fullScreen);
    cmdUI->SetCheck(m_fullScreen, false);
    const UT_String format = UT_LoadString(
        UT_String(m_fullScreen ? "IDS_COMMON_TURNONOFF_OFF" : "IDS_COMMON_TURNONOFF_ON"), nullptr);
    cmdUI->SetText(
        UT_FormatMessage(format.c_str(), UT_LoadString(UT_String("IDS_FULLSCREEN_TURNONOFF"), nullptr)));
}

void IXRVLayoutManager::OnUpdateShowFloatingTools(GUT_CmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    cmdUI->SetEnabled(XRVApplicationLink::ProjectIsOpen());
    // The check mark stands for hidden tools, not for visible ones.
    cmdUI->SetCheck(m_floatingToolsHidden, false);
}

void IXRVLayoutManager::ClosingApplication()
{
    // Full screen is left directly rather than through SetCurrentLayout, so the normal layout is
    // made current without being applied and the full screen arrangement is not stored.
    if (m_fullScreen) {
        SetupFullScreen(false);
        m_currentLayout = GetLastLayout(XRVLayout::NormalVariant(m_currentLayout.GetLayoutMode()));
        ProcessPendingEvents();
    }
    if (m_floatingToolsHidden) {
        OnShowFloatingTools();
        ProcessPendingEvents();
    }
    SetupAppForIdleState();
    SavePresetLayoutInPref(m_userLayouts);
    // A delayed update that is still waiting finds the block and leaves the windows alone.
    m_updateBlocked = true;
}

XRVLayout IXRVLayoutManager::GetLastLayout(int mode) const
{
    // A mode without an entry gives a layout of mode eNoLayout, not an error.
    const auto found = m_lastLayouts.find(mode);
    return found == m_lastLayouts.end() ? XRVLayout(XRVLayout::eNoLayout) : found->second;
}

void IXRVLayoutManager::StoreLastLayout(int mode, const XRVLayout& layout)
{
    m_lastLayouts[mode] = layout;
}

void IXRVLayoutManager::ProcessPendingEvents()
{
    // Bounded by time, so a steady stream of events cannot hold up the caller. Slots may run in
    // here, so members can have changed on return.
    QCoreApplication::processEvents(QEventLoop::AllEvents, kPendingEventsMs);
}

// ---- Placing windows

void IXRVLayoutManager::ReleaseCentralWidget(XRVWindow* window)
{
    // takeCentralWidget gives the widget up without deleting it; clearing the parent then ends the
    // main window's hold on the window.
    if (m_mainWindow && window->window() && m_mainWindow->centralWidget() == window->window())
        m_mainWindow->takeCentralWidget();
    window->SetParent(nullptr);
}

void IXRVLayoutManager::SetupWindow(int id)
{
    XRVWindow* window = GetWindow(id);
    if (!window)
        return;
    // Read before anything is detached, since the answer changes once the central widget is taken
    // out.
    const bool central = IsCentralWidget(id);
    if (!central && window->windowMode() == XRVWindow::eDocked && window->window()) {
        if (auto* dock = qobject_cast<QDockWidget*>(window->window()); dock && m_mainWindow)
            m_mainWindow->removeDockWidget(dock);
    } else if (central) {
        ReleaseCentralWidget(window);
    }
    window->SetParent(GetWindowParent(id));

    if (IsDockingMode()) {
        // The central window gets just its mode here; SetupCentralWindow places it in the main
        // window later.
        if (id == m_currentLayout.centralWindow()) {
            window->SetWindowMode(XRVWindow::eCentral);
            return;
        }
        window->SetWindowMode(XRVWindow::eDocked);
        // The outer widget is fetched after the mode is set, because the mode decides whether it
        // is a dock.
        auto* dock = qobject_cast<GUT_DockWidget*>(window->window());
        if (!dock)
            return;
        dock->setSizeHint(GetWindowSizeHint(id));
        dock->setMinimumSizeHint(QSize(0, 0));
        dock->SetLastFloatingSize(GetWindowSizeHint(id));
        if (QWidget* content = window->internalWidget()) {
            content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            content->setMinimumSize(GetWindowMinSizeHint(id));
        }
        const Qt::DockWidgetArea area = GetWindowDockArea(id);
        if (m_mainWindow && area != Qt::NoDockWidgetArea)
            m_mainWindow->addDockWidget(area, dock);
        return;
    }
    window->SetWindowMode(XRVWindow::eTopLevel);
    QWidget* outer = window->window();
    if (!outer)
        return;
    if (!DoesWindowFloatOver(id)) {
        if (m_workspace)
            AddSubWindowFor(window);
    } else {
        // Changing window flags hides a widget in Qt; the visibility from the layout is loaded
        // later by LoadWindowState.
        outer->setWindowFlags(outer->windowFlags() | Qt::Tool);
        outer->setFocusPolicy(Qt::ClickFocus);
    }
}

void IXRVLayoutManager::AddSubWindowFor(XRVWindow* window)
{
    // Needs a workspace, which the caller has tested. Qt wraps the widget in a QMdiSubWindow, so
    // the activation code has to look at the wrapper's inner widget.
    m_workspace->addSubWindow(window->window());
}

void IXRVLayoutManager::SetupCentralWindow(int id)
{
    XRVWindow* window = GetWindow(id);
    // Setting up a window that is already central ends here, so repeated updates leave it in
    // place.
    if (!window || !m_mainWindow || IsCentralWidget(id))
        return;
    if (window->windowMode() == XRVWindow::eDocked) {
        if (auto* dock = qobject_cast<QDockWidget*>(window->window()))
            m_mainWindow->removeDockWidget(dock);
    }
    window->SetWindowMode(XRVWindow::eCentral);
    if (!window->window())
        return;
    // The main window takes ownership and deletes a different widget still set as central, which
    // is why the old one is released beforehand.
    m_mainWindow->setCentralWidget(window->window());
    window->Show();
}

void IXRVLayoutManager::LoadWindowState(int id, const XRVLayout& layout)
{
    XRVWindow* window = GetWindow(id);
    if (!layout.IsValid() || !window)
        return;
    const WindowInfo defaults = DefaultRecord(layout.GetLayoutMode(), id);
    // Starts as the defaults, so a layout without a record for this window still yields a complete
    // one.
    WindowInfo info = defaults;
    layout.GetWindowInfo(id, info);
    QWidget* outer = window->window();
    UI_WindowState* state = UI_WindowState::Get();
    const QRect& fallback = defaults.geometry;
    // Docked windows get their place and visibility from the main window's state, so splitters are
    // all that is loaded here. In floating layouts the windows with splitters load place,
    // splitters and visibility one by one; the rest load their state in one call.
    if (layout.IsDockingMode()) {
        if (KeepsSplitters(id))
            state->LoadSplitterSizes(info, outer, defaults.splitterSizes, false);
    } else if (KeepsSplitters(id)) {
        state->LoadGeometry(info, outer, fallback.x(), fallback.y(), fallback.width(), fallback.height(),
                            false);
        state->LoadSplitterSizes(info, outer, defaults.splitterSizes, false);
        state->LoadVisibility(info, outer, UI_WindowState::Visibility_t(defaults.visibility), false);
    } else {
        state->LoadState(info, outer, fallback.x(), fallback.y(), fallback.width(), fallback.height(),
                         UI_WindowState::Visibility_t(defaults.visibility), false);
    }
}

void IXRVLayoutManager::SaveWindowState(int id, XRVLayout& layout)
{
    XRVWindow* window = GetWindow(id);
    if (!window)
        return;
    WindowInfo info;
    info.window = id;
    // Starting from the stored record keeps what is not saved in this mode, such as the geometry
    // when docking. The id is set again afterwards because the lookup may overwrite it.
    layout.GetWindowInfo(id, info);
    info.window = id;
    UI_WindowState* state = UI_WindowState::Get();
    if (!layout.IsDockingMode())
        state->SaveState(info, window->window(), EditingSystemLayouts());
    if (layout.IsDockingMode() || KeepsSplitters(id))
        state->SaveSplitterSizes(info, window->window());
    layout.SetWindowInfo(info);
}

void IXRVLayoutManager::SaveActualWindowsState(XRVLayout& layout)
{
    // A different layout first becomes a copy of the current one, then takes the state on screen.
    // SetCurrentLayout passes the current layout itself, where no copy is needed.
    if (&layout != &m_currentLayout)
        layout = m_currentLayout;
    if (m_mainWindow)
        layout.SetMainWindowState(m_mainWindow->saveState(0));
    for (const auto& entry : m_windows) {
        if (IsCentralWidget(entry.first))
            layout.setCentralWindow(entry.first);
        SaveWindowState(entry.first, layout);
    }
    SaveOSSpeceficControlsState(layout);
}

void IXRVLayoutManager::SetupWorkspace()
{
    // Built once: later calls find the workspace and return. From then on SetupWindow puts
    // floating windows inside it, and WindowIsActive asks it for the active one.
    if (m_workspace || !m_mainWindow)
        return;
    auto* box = new QFrame;
    box->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    auto* area = new QMdiArea(box);
    area->setObjectName(QStringLiteral("workspace"));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    boxLayout->addWidget(area);
    // The main window now owns the frame, and through it the area and its layout.
    m_mainWindow->setCentralWidget(box);
    m_workspace = area;
    connect(area, &QMdiArea::subWindowActivated, this, &IXRVLayoutManager::OnSubWindowActivated);
}

void IXRVLayoutManager::OnSubWindowActivated(QMdiSubWindow* subWindow)
{
    // Qt also sends this signal with null when no subwindow is active any more; OnWindowActivated
    // ignores that.
    OnWindowActivated(subWindow ? subWindow->widget() : nullptr);
}

void IXRVLayoutManager::OnWindowActivated(QWidget* widget)
{
    if (!widget)
        return;
    // Windows are matched by outer widget, and the signal carries the map key as id.
    for (const auto& [id, window] : m_windows)
        if (window->window() == widget)
            Q_EMIT windowActivated(static_cast<XRVWindow::XRVWindow_t>(id));
}

// ---- The main window's placement

void IXRVLayoutManager::SaveMainWindowState() const
{
    if (!m_mainWindow)
        return;
    PR_Preferences::GetInstance().StoreUserBinaryPref(UT_String(kPrefSection), UT_String("mainWindowPos"),
                                                      m_mainWindow->saveGeometry().toStdString());
}

void IXRVLayoutManager::RestoreMainWindowState()
{
    if (!m_mainWindow)
        return;
    const std::string bytes =
        PR_Preferences::GetInstance().LoadUserBinaryPref(UT_String(kPrefSection), UT_String("mainWindowPos"));
    // Missing bytes, or bytes Qt refuses, lead to the built-in placement for the current layout's
    // mode.
    if (!bytes.empty() && m_mainWindow->restoreGeometry(QByteArray::fromStdString(bytes)))
        return;
    const WindowInfo info = DefaultRecord(m_currentLayout.GetLayoutMode(), XRVWindow::eMainWindow);
    UI_WindowState::Get()->LoadState(info, m_mainWindow, 10, 10, 80, 80, UI_WindowState::eNormal, false);
}

// ---- Drop-down menus

void IXRVLayoutManager::PopulateDropDownMenu(eDropDownType kind, QWidget* menu)
{
    // The cast gives null for a null pointer and for a widget that is not a menu, and both are
    // ignored.
    auto* dropDown = qobject_cast<QMenu*>(menu);
    if (!dropDown)
        return;
    if (kind == kWorkspaceList)
        PopulateWorkspace(dropDown);
    else if (kind == kWindowMenu)
        PopulateWindowMenu(dropDown);
}

void IXRVLayoutManager::OnDropDownMenuActivated(eDropDownType kind, int id)
{
    if (kind == kWorkspaceList)
        OnWorkspaceActivated(id);
    else if (kind == kWindowMenu)
        OnMenuWindowActivated(id);
}

void IXRVLayoutManager::PopulateWindowMenu(QMenu* menu)
{
    if (!menu)
        return;
    // The menu is rebuilt on each call; without clearing, its entries would pile up.
    menu->clear();
    menu->addSeparator();
    AddWorksapceSubMenu(menu);
    menu->addSeparator();
    AddShowHideWindowsActions(menu);
}

void IXRVLayoutManager::OnMenuWindowActivated(int) {}
