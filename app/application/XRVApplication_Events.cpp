// Application-wide event routing: the quit request, the What's This help,
// sheets, modal dialogs over floating windows, tablet proximity, and which
// editor has the focus.
#include "CCanvasView.h"
#include "CScrollDrawView.h"
#include "DT_DrawingToolManager.h"
#include "GUT_MainWindowDockWidget.h"
#include "IXRVLayoutManager.h"
#include "SP_ScenePlanningToolManager.h"
#include "XRVApplication.h"
#include "XRVCanvasImplementation.h"
#include "XRVEditorEnvironment.h"
#include "XRVLayoutManagerMacImpl.h"
#include "XRVMainWindow.h"

#include <QCursor>
#include <QDialog>
#include <QPointer>
#include <QTabletEvent>
#include <QTimer>
#include <QVariant>
#include <QWhatsThis>

namespace {
// The delay only has to let the event filter return first: OnQuit() then starts from the event
// loop, not from inside the delivery of the close event.
constexpr int kQuitRequestDelayMs = 1;

// The widget that had the focus when the What's This mode was entered.
QPointer<QWidget> pCachedFocusOwner;

// Window-modal dialogs are this platform's sheets.
std::vector<QDialog*> SheetsOf(const QWidget* widget)
{
    std::vector<QDialog*> sheets;
    // findChildren() searches the whole subtree, so a null or embedded widget gets an empty list
    // here. Hiding a mere panel therefore leaves the dialogs below it alone.
    if (!widget || !widget->isWindow())
        return sheets;
    for (QDialog* dialog : widget->findChildren<QDialog*>()) {
        if (dialog->isVisible() && dialog->isWindow() && dialog->windowModality() == Qt::WindowModal)
            sheets.push_back(dialog);
    }
    return sheets;
}
} // namespace

bool XRVApplication::IsModalOrPopupActive() const
{
    return activeModalWidget() != nullptr || activePopupWidget() != nullptr;
}

bool XRVApplication::eventFilter(QObject* object, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Qt's What's This bubble is a private class, so it can only be recognised by its class name.
    if (type == QEvent::Hide && object->inherits("QWhatsThat")) {
        if (QWidget* owner = pCachedFocusOwner.data()) {
            // setFocus() does nothing on a widget that already has the focus. Clearing it first
            // makes the owner go through a real focus change.
            owner->clearFocus();
            owner->setFocus(Qt::MouseFocusReason);
        }
        pCachedFocusOwner = nullptr;
        return true;
    }
    // A close sent to the application object, not to a window, is a request to quit. It is refused
    // here and answered later by OnQuit().
    if (type == QEvent::Close && object == this) {
        QTimer::singleShot(kQuitRequestDelayMs, this, SLOT(OnQuit()));
        event->ignore();
        return true;
    }
    if (type == QEvent::TabletEnterProximity || type == QEvent::TabletLeaveProximity) {
        RouteTabletProximity(static_cast<QTabletEvent*>(event));
        // The event carries on to its normal delivery whether or not a canvas view took it.
        return false;
    }
    if (!object->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(object);
    if (type == QEvent::Close && widget->isWindow())
        m_windowBeingClosed = widget;
    // A filter runs before the widget gets the event, so the sheets are hidden ahead of their
    // window.
    if (type == QEvent::Hide || type == QEvent::Close)
        HideWidgetSheets(widget);
    if (widget != m_mainWindow || !m_layoutManager)
        return false;
    if (type == QEvent::WindowBlocked) {
        if (ShouldHideFloatingWindow())
            m_layoutManager->EnterModalMode(true);
    } else if (type == QEvent::WindowUnblocked) {
        // Leaving is unconditional, so it also comes after a dialog for which entering was
        // skipped. The layout manager must accept such an unpaired call.
        m_layoutManager->EnterModalMode(false);
    }
    return false;
}

bool XRVApplication::RouteTabletProximity(QTabletEvent* event)
{
    if (IsModalOrPopupActive())
        return false;
    // The cast also yields null when the pointer is over no widget of ours or over one that is not
    // a canvas.
    auto* carrier = dynamic_cast<XRVCanvasImplementation*>(widgetAt(QCursor::pos()));
    CCanvasView* view = carrier ? carrier->GetDelegateView() : nullptr;
    return view && view->handleTabletProximityEvent(event);
}

bool XRVApplication::ShouldHideFloatingWindow() const
{
    const QWidget* modal = activeModalWidget();
    // This one dialog leaves the floating windows up while it is modal. A pop-up alone never hides
    // them.
    return modal && modal->objectName() != QLatin1String("CUI_OffsetTintDlg");
}

void XRVApplication::OnContextHelp()
{
    pCachedFocusOwner = focusWidget();
    QWhatsThis::enterWhatsThisMode();
}

bool XRVApplication::GetPreventShortcuts() const
{
    // The cast is null when the scene planning manager is current; then no tool can claim the
    // keyboard.
    auto* drawing = dynamic_cast<DT_DrawingToolManager*>(GetCurrentToolManager());
    if (drawing && drawing->isGrabbingKeyBoard())
        return true;
    if (const QWidget* focus = focusWidget()) {
        // Text that cannot be typed into (the help pages) leaves the keys
        // to the shortcuts.
        const QVariant readOnly = focus->property("readOnly");
        // A widget without the property counts as typing. A QTextEdit with readOnly true gives
        // false, so it falls through to the drag and modal tests below.
        const bool typing = !readOnly.isValid() || !readOnly.toBool();
        if (typing &&
            (focus->inherits("QLineEdit") || focus->inherits("QSpinBox") || focus->inherits("QTextEdit") ||
             focus->inherits("QAbstractSpinBox") || focus->inherits("QPlainTextEdit")))
            return true;
    }
    if (GUT_MainWindowDockWidget::isDragging())
        return true;
    return IsModalOrPopupActive();
}

DT_ToolManager* XRVApplication::GetCurrentToolManager() const
{
    // DrawingViewInFocus() is true only when the drawing environment exists, so the pointer is not
    // tested again.
    if (DrawingViewInFocus())
        return DrawingEnvironment()->m_drawingToolManager.get();
    XRVEditorEnvironment* camera = CameraEnvironment();
    if (!camera)
        return nullptr;
    DT_DrawingToolManager* drawing = camera->m_drawingToolManager.get();
    // The camera editor has two managers. Its drawing one wins only while it is current and has a
    // tool selected; with kNone the scene planning manager answers.
    if (drawing && drawing->IsCurrentToolManager() && drawing->GetDrawingToolID() != DT_ToolEnum::kNone)
        return drawing;
    return camera->m_scenePlanningToolManager.get();
}

DT_DrawingToolManager* XRVApplication::GetDrawingToolManager() const
{
    XRVEditorEnvironment* drawing = DrawingEnvironment();
    return drawing ? drawing->m_drawingToolManager.get() : nullptr;
}

DT_ToolServices* XRVApplication::GetDrawingToolServices() const
{
    return GetDrawingToolManager();
}

bool XRVApplication::DrawingViewInFocus() const
{
    XRVEditorEnvironment* drawing = DrawingEnvironment();
    return drawing && drawing->m_editorWindow && m_layoutManager &&
           m_layoutManager->WindowIsActive(XRVWindow::eDrawingView);
}

bool XRVApplication::XSheetInFocus() const
{
    return m_layoutManager && m_layoutManager->WindowIsActive(XRVWindow::eDopeSheet);
}

DT_CanvasView* XRVApplication::GetCanvasViewWithFocus() const
{
    auto* carrier = dynamic_cast<XRVCanvasImplementation*>(focusWidget());
    return carrier ? carrier->GetDelegateView() : nullptr;
}

bool XRVApplication::DoesWidgetHaveSheets(const QWidget* widget) const
{
    return !SheetsOf(widget).empty();
}

void XRVApplication::HideWidgetSheets(QWidget* widget)
{
    for (QDialog* sheet : SheetsOf(widget))
        sheet->hide();
}

void XRVApplication::DoOpenDocument(const PL_FileSpec& file)
{
    // A request that arrives during a dialog or pop-up is dropped, not kept for later.
    if (IsModalOrPopupActive() || !file.IsValid())
        return;
    // The slot takes no argument, so the path travels through this member, and a later request
    // replaces it. Before start-up has finished the path is only stored.
    m_fileToOpen = file;
    if (m_startUpFinished)
        QTimer::singleShot(0, this, SLOT(OnFileOpenRegistered()));
}
