/*
 * Keeps the content widget (m_internal) apart from the widget the layout handles (m_outer), which
 * is either that same widget or a dock widget around it. SetWindowMode decides which, and takes
 * the content out of the old frame before deleting it, since Qt deletes a widget's children with
 * it. Show, Hide and the toggle command act on m_outer and do nothing while it is null, as it is
 * from construction until the first SetWindowMode. SetParent also remembers the parent for dock
 * widgets made later.
 */
#include "XRVWindow.h"

#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "GUT_MainWindowDockWidget.h"
#include "GUT_MainWindowTabBar.h"
#include "IXRVLayoutManager.h"
#include "XRVApplicationLink.h"

#include <QWidget>

#include <array>
#include <utility>

namespace {

struct WindowNames
{
    const char* internalName;
    const char* titleId;
};

// Indexed by window id; ids 0 and 1 have no window of their own.
constexpr std::array<WindowNames, 17> kNames{{
    {"", ""},
    {"", ""},
    {"DrawingViewWindow", "IDS_WINDOWNAME_DRAWINGVIEW"},
    {"CameraViewWindow", "IDS_WINDOWNAME_CAMERAVIEW"},
    {"TopViewWindow", "IDS_WINDOWNAME_TOPVIEW"},
    {"SideViewWindow", "IDS_WINDOWNAME_SIDEVIEW"},
    {"DopeSheetWindow", "IDS_WINDOWNAME_DOPESHEET"},
    {"TemplateBrowserWindow", "IDS_WINDOWNAME_TEMPLATEBROWSER"},
    {"SceneListWindow", "IDS_WINDOWNAME_SCENELIST"},
    {"FonctionEditorWindow", "IDS_WINDOWNAME_FUNCTIONEDITOR"},
    {"TimeLineWindow", "IDS_WINDOWNAME_TIMELINE"},
    {"ElementPropertiesWindow", "IDS_WINDOWNAME_PROPERTYBAR"},
    {"FontWindow", "IDS_WINDOWNAME_TEXT"},
    {"CellsWindow", "IDS_WINDOWNAME_CELLS"},
    {"PenWindow", "IDS_WINDOWNAME_PEN"},
    {"ColorWindow", "IDS_WINDOWNAME_COLORPALETTE"},
    {"ElementPropertiesWindow", "IDS_WINDOWNAME_PROPERTYBAR"},
}};

const WindowNames& NamesOf(int id)
{
    // An id outside the table falls back to entry 0, so -1 and 17 both give empty strings. Ids 11
    // and 16 share one pair of names. The sign is tested before the cast, which would turn a
    // negative id into a huge index.
    return id >= 0 && id < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(id)] : kNames[0];
}

} // namespace

const char* XRVWindow::InternalName(int id)
{
    return NamesOf(id).internalName;
}

const char* XRVWindow::TitleId(int id)
{
    return NamesOf(id).titleId;
}

XRVWindow::XRVWindow(const UT_String& internalName, const UT_String& title, QWidget* widget,
                     WindowType_t type, XRVWindow_t id)
    : m_title(title), m_internal(widget), m_type(type), m_id(id)
{
    setObjectName(internalName.ToQString());
    GUT_ActionTargetList::GetInstance().RegisterTarget(this);
    if (m_internal)
        m_internal->setWindowTitle(title.ToQString());
}

XRVWindow::~XRVWindow()
{
    // With the content itself as m_outer, the calls below leave it untouched; only frames are
    // deleted.
    GUT_ActionTargetList::GetInstance().UnregisterTarget(this);
    DropDockWidget();
    DropReadyDock();
}

void XRVWindow::TakeReadyDock(GUT_MainWindowDockWidget* dock)
{
    // A ready dock that no docking has used yet is deleted here, so at most one is held.
    DropReadyDock();
    m_readyDock = dock;
}

void XRVWindow::DropReadyDock()
{
    GUT_MainWindowDockWidget* dock = std::exchange(m_readyDock, nullptr);
    if (!dock)
        return;
    // The content is detached only if it still sits in this frame; placed elsewhere by now, it
    // keeps its parent.
    if (m_internal && m_internal->parentWidget() == dock->ContentFrame())
        m_internal->setParent(nullptr);
    delete dock;
}

void XRVWindow::DropDockWidget()
{
    if (!HasDockWidget())
        return;
    // The content belongs to the application; only the frame goes.
    if (m_internal)
        m_internal->setParent(nullptr);
    delete m_outer.data();
    m_outer = nullptr;
}

void XRVWindow::SetWindowMode(int mode)
{
    DropDockWidget();
    // Docking keeps the ready dock for the case below. The other modes use the bare content, so
    // the frame has to go and release it first.
    if (mode != eDocked)
        DropReadyDock();
    m_mode = mode;
    if (!m_internal) {
        m_outer = nullptr;
        return;
    }
    switch (mode) {
    case eDocked: {
        // Ownership moves from m_readyDock to m_outer, so the ready dock serves one docking; the
        // next finds null and makes a new frame. Passing the present flags to setParent matters,
        // as the overload without them resets the window flags.
        GUT_MainWindowDockWidget* dock = std::exchange(m_readyDock, nullptr);
        if (!dock)
            dock = new GUT_MainWindowDockWidget(UT_String(objectName()), m_title, m_parent);
        else if (dock->parentWidget() != m_parent)
            dock->setParent(m_parent, dock->windowFlags());
        dock->setInterneWidget(m_internal);
        // Cleared inside the frame: a window without a parent that stops
        // being one is moved, and every move restyles its whole tree.
        m_internal->setWindowFlags(Qt::WindowFlags());
        m_outer = dock;
        // Changing parent or window flags hides a widget in Qt. Without this the frame would later
        // appear with its content still hidden.
        m_internal->setVisible(true);
        break;
    }
    case eTopLevel:
        m_outer = m_internal;
        // A change of flags leaves the window hidden, here and in the central case, until Show is
        // called.
        m_internal->setWindowFlags(Qt::Window);
        break;
    default:
        m_outer = m_internal;
        m_internal->setWindowFlags(Qt::WindowFlags());
        break;
    }
}

void XRVWindow::Show()
{
    if (!m_outer)
        return;
    m_outer->setVisible(true);
    m_outer->raise();
}

void XRVWindow::Hide()
{
    if (!m_outer)
        return;
    // close() sends the dock widget a close event before hiding it, which setVisible(false) does
    // not.
    if (m_mode == eDocked)
        m_outer->close();
    else
        m_outer->setVisible(false);
}

QWidget* XRVWindow::GetParent() const
{
    return m_outer ? m_outer->parentWidget() : nullptr;
}

void XRVWindow::SetParent(QWidget* parent)
{
    if (m_outer) {
        // Re-parenting keeps the widget's kind (window or child).
        m_outer->setParent(parent, m_outer->windowFlags());
    }
    // Kept even when there is no outer widget yet: the next docking gives its frame this parent.
    // Central and top-level modes do not apply it themselves.
    m_parent = parent;
}

void XRVWindow::SetInternalName(const UT_String& name)
{
    // A dock widget made later takes its name from this object name; one that exists already is
    // renamed below.
    setObjectName(name.ToQString());
    if (m_outer)
        m_outer->setObjectName(name.ToQString());
}

void XRVWindow::SetWindowTitle(const UT_String& title)
{
    m_title = title;
    if (m_outer)
        m_outer->setWindowTitle(title.ToQString());
}

void XRVWindow::OnShowHide()
{
    if (!m_outer)
        return;
    // isHidden() tells whether the widget itself was hidden, not whether it can be seen. A dock
    // widget in a hidden main window is neither hidden nor visible in this sense, so the command
    // hides it. A minimized window is restored instead of hidden.
    if (m_outer->isHidden()) {
        Show();
    } else if (!m_outer->isMinimized()) {
        Hide();
    } else {
        m_outer->showNormal();
        m_outer->raise();
    }
}

void XRVWindow::OnUpdateShowHide(GUT_CmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    const bool visible = m_outer && m_outer->isVisible();
    // Enabled first, then withdrawn by either test below: while the window has sheets open, or
    // while it is the central widget of a docking layout.
    cmdUI->SetEnabled(true);
    cmdUI->SetCheck(visible, true);
    cmdUI->SetText(m_title);
    if (m_outer && !m_outer->isHidden() && XRVApplicationLink::WidgetHasSheets(m_outer))
        cmdUI->SetEnabled(false);
    const IXRVLayoutManager* manager = XRVApplicationLink::LayoutManager();
    if (manager && manager->IsDockingMode() && manager->IsCentralWidget(m_id))
        cmdUI->SetEnabled(false);
}
