/*
 * Runs the workspace's tool bars, main window placement, full screen, hiding of tools and window
 * menu. Nearly everything branches on the docking mode: docking works on the main window and its
 * main tool bar, the floating modes on separate windows with the main window hidden. The two
 * palettes and the main tool bar may be null at any time, so each use checks for that. State is
 * saved before the object that holds it is destroyed or changed, since the way back reads it
 * again. Tools hidden by the command and by modal mode are remembered in separate lists, so that
 * each brings back only what it hid.
 */
#include "XRVLayoutManagerMacImpl.h"

#include "GUT_CmdUI.h"
#include "GUT_DockWidget.h"
#include "GUT_NullTarget.h"
#include "PR_Preferences.h"
#include "RM_ToolBarDefinitions.h"
#include "UI_Accelerators.h"
#include "UI_CarbonFloatingToolBar.h"
#include "UI_CarbonToolBar.h"
#include "UI_WindowState.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "XRVApplicationLink.h"

#include <QApplication>
#include <QDataStream>
#include <QDebug>
#include <QIODevice>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <stdexcept>

namespace {

constexpr const char* kDrawingToolBarFile = "drawing_tool_bar.xml";
constexpr const char* kSceneToolBarFile = "scene_tool_bar.xml";
constexpr const char* kMainToolBarFile = "default_tool_bar.xml";

// A palette that cannot be read is left out; the workspace works without it.
std::unique_ptr<UI_CarbonFloatingToolBar> LoadPalette(QMainWindow* mainWindow, const UI_Accelerators& table,
                                                      const char* file)
{
    // Only a std::runtime_error counts as an unreadable file; any other exception goes on to the
    // caller.
    try {
        return std::unique_ptr<UI_CarbonFloatingToolBar>(
            RM_LoadFloatingToolBar(mainWindow, table, UT_String(file)));
    } catch (const std::runtime_error& error) {
        qWarning() << file << error.what();
        return nullptr;
    }
}

} // namespace

XRVLayoutManagerMacImpl::XRVLayoutManagerMacImpl() = default;

XRVLayoutManagerMacImpl::~XRVLayoutManagerMacImpl() = default;

UT_String XRVLayoutManagerMacImpl::LayoutFileName() const
{
    return UT_String("xrv_mac_layouts.bin");
}

void XRVLayoutManagerMacImpl::LoadToolBars()
{
    // Without the application's table nothing is loaded, and the bars already there stay.
    const UI_Accelerators* table = UI_Accelerators::GetApplicationTable();
    if (!table)
        return;
    // A failed load assigns null, which also drops the palette held before.
    m_drawingToolBar = LoadPalette(mainWindow(), *table, kDrawingToolBarFile);
    m_sceneToolBar = LoadPalette(mainWindow(), *table, kSceneToolBarFile);
    if (IsDockingMode())
        BuildMainCarbonToolBar();
    else
        m_mainToolBar.reset();
}

void XRVLayoutManagerMacImpl::BuildMainCarbonToolBar()
{
    // Dropped before the checks, so no old bar outlives an early return, and before the new bar is
    // made, so two bars of the same name never exist together.
    m_mainToolBar.reset();
    const UI_Accelerators* table = UI_Accelerators::GetApplicationTable();
    if (!table || !mainWindow())
        return;
    const UT_String name = UT_FormatMessage(u"%s carbon toolbar", "MainWindow");
    m_mainToolBar = std::make_unique<UI_CarbonToolBar>(this, name.utf8().c_str());
    try {
        RM_LoadToolBars(m_mainToolBar.get(), UT_String(kMainToolBarFile), *table);
    } catch (const std::runtime_error& error) {
        // What the file declared before the fault is still shown.
        qWarning() << kMainToolBarFile << error.what();
    }
    // Comes after loading, so the window receives the bar with its contents, or with as much as
    // was read before an error.
    m_mainToolBar->AddToWindow(mainWindow());
}

void XRVLayoutManagerMacImpl::DeleteToolBars()
{
    if (m_mainToolBar) {
        // The state has to be saved while the bar still exists; the same pair of steps is used on
        // entering full screen.
        m_mainToolBar->SaveState();
        m_mainToolBar.reset();
    }
    if (QMainWindow* main = mainWindow()) {
        for (QObject* child : main->children()) {
            if (!child->inherits("GUT_ToolBar"))
                continue;
            main->removeToolBar(static_cast<QToolBar*>(child));
            delete child;
        }
    }
    // Palette places are not saved here. SaveOSSpeceficControlsState has to run earlier if they
    // are wanted, since it skips a palette that is gone.
    m_drawingToolBar.reset();
    m_sceneToolBar.reset();
}

void XRVLayoutManagerMacImpl::SaveMainWindowState() const
{
    const QMainWindow* main = mainWindow();
    if (!main)
        return;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    XRVLayout::PrepareStream(stream);
    // State first, then geometry, at the layouts' stream version: RestoreMainWindowState reads
    // them back in this order.
    stream << qint32(main->windowState().toInt()) << main->geometry();
    PR_Preferences::GetInstance().StoreUserBinaryPref(UT_String(kPrefSection), UT_String("mainWindowPos"),
                                                      bytes.toStdString());
}

void XRVLayoutManagerMacImpl::RestoreMainWindowState()
{
    QMainWindow* main = mainWindow();
    if (!main)
        return;
    if (!IsDockingMode()) {
        main->hide();
        return;
    }
    const std::string bytes =
        PR_Preferences::GetInstance().LoadUserBinaryPref(UT_String(kPrefSection), UT_String("mainWindowPos"));
    // Empty bytes mean there is no placement to read, and the built-in one below is used.
    if (!bytes.empty()) {
        const QByteArray data = QByteArray::fromStdString(bytes);
        QDataStream stream(data);
        XRVLayout::PrepareStream(stream);
        qint32 state = 0;
        QRect geometry;
        stream >> state;
        // A stream error lasts, so a failed read here also makes the check after the geometry
        // fail, and the built-in placement is used.
        if (stream.status() != QDataStream::Ok)
            state = 0;
        stream >> geometry;
        // A damaged placement falls back to the built-in one, never to a
        // window of no size.
        if (stream.status() == QDataStream::Ok && geometry.isValid()) {
            main->setWindowState(Qt::WindowStates::fromInt(state));
            main->setGeometry(geometry);
            return;
        }
    }
    // Filled in beforehand because GetWindowInfo leaves info alone when the mode has no record for
    // the window. A width of 80 from 10 ends at 89, the same edges the built-in table gives window
    // 0.
    UI_WindowState::WindowInfo_t info;
    info.window = XRVWindow::eMainWindow;
    info.geometry = QRect(10, 10, 80, 80);
    info.relative = true;
    // Asks a temporary built-in layout rather than the current one, so the current layout gains no
    // record from this look-up.
    XRVLayout::DefaultLayout(currentLayout().GetLayoutMode()).GetWindowInfo(XRVWindow::eMainWindow, info);
    UI_WindowState::Get()->LoadState(info, main, 10, 10, 80, 80, UI_WindowState::eNormal, false);
}

// Pairs each palette with the name its place is stored under in a layout; with another name,
// places stored earlier would not be found. The pointers are borrowed and may be null.
std::vector<std::pair<const char*, UI_CarbonFloatingToolBar*>> XRVLayoutManagerMacImpl::FloatingBars() const
{
    return {{XRVLayout::kDrawingToolBar, m_drawingToolBar.get()},
            {XRVLayout::kSceneToolBar, m_sceneToolBar.get()}};
}

void XRVLayoutManagerMacImpl::SaveOSSpeceficControlsState(XRVLayout& layout)
{
    for (const auto& [name, bar] : FloatingBars()) {
        // A palette that was not loaded leaves its earlier entry in the layout untouched.
        if (!bar)
            continue;
        int x = 0, y = 0;
        bool visible = false;
        bar->GetState(x, y, visible);
        layout.SetFloatingBarState(QLatin1String(name), x, y, visible);
    }
}

void XRVLayoutManagerMacImpl::RestoreOSSpeceficControlsState(const XRVLayout& layout)
{
    for (const auto& [name, bar] : FloatingBars()) {
        if (!bar)
            continue;
        // A layout without the bar's state leaves the bar where it is.
        int x = 0, y = 0;
        bool visible = false;
        // The present values serve as the starting point: GetFloatingBarState overwrites them only
        // if it knows the name, so RestoreState otherwise gets back what the bar has just
        // reported.
        bar->GetState(x, y, visible);
        layout.GetFloatingBarState(QLatin1String(name), x, y, visible);
        bar->RestoreState(x, y, visible);
    }
}

QWidget* XRVLayoutManagerMacImpl::GetWindowParent(int id) const
{
    // The && is evaluated before the ?:, so an unknown id and a floating mode both give null,
    // which means no parent.
    return GetWindow(id) && IsDockingMode() ? mainWindow() : nullptr;
}

void XRVLayoutManagerMacImpl::SetupAppForIdleState()
{
    QMainWindow* main = mainWindow();
    if (IsDockingMode() && main)
        main->show();
    // Central windows are released in every mode, and before SetupWorkspace runs in the docking
    // modes.
    for (auto entry = BeginWindow(); entry != EndWindow(); ++entry)
        if (IsCentralWidget(entry->first))
            ReleaseCentralWidget(entry->second);
    if (IsDockingMode())
        SetupWorkspace();
}

void XRVLayoutManagerMacImpl::SetupAppForDockSystem()
{
    ForgetWorkspace();
}

void XRVLayoutManagerMacImpl::SetupAppForFloatingSystem() {}

void XRVLayoutManagerMacImpl::SetupFullScreen(bool on)
{
    // Besides saving work, this protects m_stateBeforeFullScreen: a second call to turn full
    // screen on would otherwise overwrite it with the full-screen state.
    if (IsFullScreenFlagSet() == on)
        return;
    QMainWindow* main = mainWindow();
    if (IsDockingMode()) {
        if (on) {
            // The main tool bar does not exist during docked full screen; it is built anew on the
            // way back.
            if (m_mainToolBar) {
                m_mainToolBar->SaveState();
                m_mainToolBar.reset();
            }
            // Both the state and the stored placement must be taken before showFullScreen()
            // changes them, or leaving would restore the full-screen values.
            if (main)
                m_stateBeforeFullScreen = main->windowState();
            SaveMainWindowState();
            SetFullScreenFlag(true);
            if (main)
                main->showFullScreen();
        } else {
            SetFullScreenFlag(false);
            // Takes the window out of full screen first; RestoreMainWindowState then applies the
            // placement stored on entering.
            if (main)
                main->setWindowState(m_stateBeforeFullScreen);
            RestoreMainWindowState();
            BuildMainCarbonToolBar();
        }
        return;
    }
    if (on) {
        QWidget* shown = nullptr;
        if (workspace())
            shown = workspace()->activeSubWindow() ? workspace()->activeSubWindow()->widget() : nullptr;
        else
            shown = QApplication::activeWindow();
        m_fullScreenWindow = shown;
        // With no window to show, the flag stays off, so a later request to enter is not turned
        // away by the check at the top.
        if (!shown)
            return;
        SetFullScreenFlag(true);
        for (UI_CarbonToolBar* toolBar : UI_CarbonToolBar::GetLiveToolBars())
            toolBar->EnterFullScreen();
        for (auto entry = BeginWindow(); entry != EndWindow(); ++entry) {
            XRVWindow* window = entry->second;
            // A window that floats over the shown one is left visible; the call still goes to the
            // shown window. The remaining windows are hidden.
            if (window->window() == shown || DoesWindowFloatOver(entry->first))
                shown->showFullScreen();
            else
                window->Hide();
        }
    } else {
        SetFullScreenFlag(false);
        if (m_fullScreenWindow)
            m_fullScreenWindow->showNormal();
        for (UI_CarbonToolBar* toolBar : UI_CarbonToolBar::GetLiveToolBars())
            toolBar->ExitFullScreen();
    }
}

// Hiding fills the caller's lists and showing empties them, so each hide needs its own show with
// the same lists. The entries are QPointers: a widget deleted in between reads as null and is
// skipped.
void XRVLayoutManagerMacImpl::ShowFloatingTools(bool show, HiddenTools& hidden)
{
    if (show) {
        for (const QPointer<QWidget>& widget : hidden.widgets)
            if (widget)
                widget->show();
        hidden.widgets.clear();
        // OnShowToolBar serves here both to show and to hide, so visibility is checked first; a
        // palette that has reappeared meanwhile would otherwise be hidden again.
        for (const QPointer<UI_CarbonFloatingToolBar>& bar : hidden.bars)
            if (bar && !bar->IsVisible())
                bar->OnShowToolBar();
        hidden.bars.clear();
        return;
    }
    // A second hide with the same lists forgets what the first one hid. EnterModalMode therefore
    // shows the tools before it hides them again.
    hidden.widgets.clear();
    hidden.bars.clear();
    const bool fullScreen = IsFullScreenFlagSet();
    // Palettes and tool bars go only in full screen; otherwise this method leaves them visible.
    if (fullScreen) {
        for (const auto& [name, bar] : FloatingBars()) {
            if (bar && bar->IsVisible()) {
                hidden.bars.emplace_back(bar);
                bar->OnShowToolBar();
            }
        }
        if (QMainWindow* main = mainWindow()) {
            for (QObject* child : main->children()) {
                auto* toolBar = qobject_cast<QWidget*>(child);
                if (toolBar && child->inherits("GUT_ToolBar") && toolBar->isVisible()) {
                    hidden.widgets.emplace_back(toolBar);
                    toolBar->hide();
                }
            }
        }
    }
    const bool docking = IsDockingMode();
    for (auto entry = BeginWindow(); entry != EndWindow(); ++entry) {
        XRVWindow* window = entry->second;
        QWidget* outer = window->window();
        // What is already hidden is not recorded, so showing again does not open windows the user
        // had closed.
        if (!outer || !outer->isVisible())
            continue;
        const bool candidate = docking ? !IsCentralWidget(entry->first) : DoesWindowFloatOver(entry->first);
        if (!candidate)
            continue;
        // In full screen and in the floating modes every candidate goes. In normal docking a
        // docked window's window() is the main window, which is no GUT_DockWidget, so the test
        // below spares it.
        bool hide = fullScreen || !docking;
        // Docked windows stay; only dock widgets floating as windows go.
        if (!hide)
            hide = qobject_cast<GUT_DockWidget*>(outer) && outer->isWindow();
        if (hide) {
            hidden.widgets.emplace_back(outer);
            window->Hide();
        }
    }
}

void XRVLayoutManagerMacImpl::OnShowFloatingTools()
{
    if (!XRVApplicationLink::ProjectIsOpen())
        return;
    // A toggle: with the tools visible, wasHidden is false, the flag becomes true and
    // ShowFloatingTools(false) hides them; the next call does the reverse.
    const bool wasHidden = AreFloatingToolsHidden();
    SetFloatingToolsHidden(!wasHidden);
    ShowFloatingTools(wasHidden, m_commandHidden);
}

void XRVLayoutManagerMacImpl::EnterModalMode(bool enter)
{
    if (!XRVApplicationLink::ProjectIsOpen())
        return;
    // Entering while already modal shows the tools first, so that the hide below records the full
    // set again. Leaving while not modal does nothing, and the two remaining cases go straight on.
    if (m_modal && enter)
        ShowFloatingTools(true, m_modalHidden);
    else if (!m_modal && !enter)
        return;
    m_modal = enter;
    ShowFloatingTools(!enter, m_modalHidden);
}

void XRVLayoutManagerMacImpl::PopulateWindowMenu(QMenu* menu)
{
    if (!menu)
        return;
    // Rebuilt from nothing on each call, so the check marks and enabled states match the moment of
    // the call.
    menu->clear();
    AddApplicationAction(menu, "windowMinimize");
    AddApplicationAction(menu, "bringAllFront");
    menu->addSeparator();
    AddWorksapceSubMenu(menu);
    menu->addSeparator();
    AddShowHideWindowsActions(menu);
    // The menu definition's Edit Velocity Curve: the function editor on the
    // velocity of the current peg or element.
    AddApplicationAction(menu, "EditVelocityCurve");
    // Both palettes are needed: if either failed to load, neither item appears.
    if (m_drawingToolBar && m_sceneToolBar) {
        menu->addSeparator();
        const bool projectOpen = XRVApplicationLink::ProjectIsOpen();
        const auto addItem = [&](const char* titleId, int id, const UI_CarbonFloatingToolBar& bar) {
            QAction* item = menu->addAction(UT_LoadString(UT_String(titleId), nullptr).ToQString());
            // The id is what OnMenuWindowActivated uses to tell the two items apart.
            item->setData(id);
            item->setEnabled(projectOpen);
            item->setCheckable(true);
            item->setChecked(bar.IsVisible());
        };
        addItem("IDS_SUBMENU_TOOLS_DRAWING_TOOLS", kDrawingToolBarItem, *m_drawingToolBar);
        addItem("IDS_SUBMENU_TOOLS_SP_TOOLS", kSceneToolBarItem, *m_sceneToolBar);
    }
    if (IsDockingMode()) {
        menu->addSeparator();
        AddApplicationAction(menu, "toggleSideDockPriority");
    }
    // This menu stands in for the one the menu definition gives, which ends
    // with Close Window: users look for it here.
    if (const UI_Accelerators* table = UI_Accelerators::GetApplicationTable();
        table && table->GetAction(QStringLiteral("CloseActiveWindow"))) {
        // Added only along with the action, so the menu does not end in a bare separator.
        menu->addSeparator();
        AddApplicationAction(menu, "CloseActiveWindow");
    }
}

void XRVLayoutManagerMacImpl::OnMenuWindowActivated(int id)
{
    // Shows or hides the palette, depending on its present state. Other ids, and ids of a palette
    // that is not loaded, do nothing.
    if (id == kDrawingToolBarItem && m_drawingToolBar)
        m_drawingToolBar->OnShowToolBar();
    else if (id == kSceneToolBarItem && m_sceneToolBar)
        m_sceneToolBar->OnShowToolBar();
}

QObject* XRVLayoutManagerMacImpl::ActiveEditorView() const
{
    // Relies on the editor ids being consecutive: an id inserted between eDrawingView and
    // eSideView would count as an editor too.
    for (int id = XRVWindow::eDrawingView; id <= XRVWindow::eSideView; ++id) {
        const XRVWindow* window = GetWindow(id);
        // activeWindow() is null while the application has no active window; the test of window()
        // keeps an entry without a widget from matching that.
        if (window && window->window() && window->window() == QApplication::activeWindow())
            return window->window();
    }
    return nullptr;
}

QObject* XRVLayoutManagerMacImpl::ToolBarCommandTarget() const
{
    // Null during docked full screen, when the main tool bar has been dropped; the commands then
    // do nothing and show as disabled.
    if (IsDockingMode())
        return m_mainToolBar.get();
    return ActiveEditorView();
}

void XRVLayoutManagerMacImpl::RunToolBarCommand(const char* slot)
{
    QObject* target = ToolBarCommandTarget();
    // A target without the slot is passed over silently, so a misspelt or renamed slot shows up
    // neither when compiling nor as an error here.
    if (target && GUT_NullTarget::RespondsToSlot(target, slot))
        GUT_NullTarget::PerformSlot(target, slot);
}

void XRVLayoutManagerMacImpl::UpdateToolBarCommand(const char* updateSlot, GUT_CmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    // Disabled first, so the command stays off when there is no target or the target lacks the
    // slot; only the target's own update slot can turn it on.
    cmdUI->SetEnabled(false);
    QObject* target = ToolBarCommandTarget();
    if (target && GUT_NullTarget::RespondsToSlot(target, updateSlot))
        GUT_NullTarget::PerformSlotWithArg(target, updateSlot, static_cast<void*>(cmdUI));
}

void XRVLayoutManagerMacImpl::OnShowHideToolbar()
{
    // The leading 1 is the code Qt's SLOT() macro puts before a slot signature.
    RunToolBarCommand("1OnShowHideToolbar()");
}

void XRVLayoutManagerMacImpl::OnCustomizeMainToolbar()
{
    RunToolBarCommand("1OnCustomizeToolbar()");
}

void XRVLayoutManagerMacImpl::OnUpdateShowHideToolbar(GUT_CmdUI* cmdUI)
{
    // The argument type in the text must agree with the pointer UpdateToolBarCommand passes on as
    // void*, since the compiler cannot check it.
    UpdateToolBarCommand("1OnUpdateShowHideToolbar(GUT_CmdUI*)", cmdUI);
}

void XRVLayoutManagerMacImpl::OnUpdateCustomizeMainToolbar(GUT_CmdUI* cmdUI)
{
    UpdateToolBarCommand("1OnUpdateCustomizeToolbar(GUT_CmdUI*)", cmdUI);
}
