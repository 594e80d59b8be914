// The road of mouse, pen and key events of a canvas carrier to the tool
// manager. Pen events only queue their samples; the mouse events the
// toolkit makes from every pen event no widget accepts hand the queue over.

#include "CCanvasView.h"

#include "CScrollDrawView.h"
#include "DT_DrawingToolManager.h"
#include "DT_OverlayWindow.h"
#include "PL_Window.h"
#include "SetCurrentCGContext.h"
#include "VS_Canvas.h"
#include "XRVEditorEnvironment.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QWidget>

#include <cmath>

namespace {

// Traces of the input road, off unless turned on by the logging rules.
Q_LOGGING_CATEGORY(lcCanvasInput, "celvane.canvas.input", QtWarningMsg)

constexpr double kDoubleClickDistance = 10.0;

// Runs the handler inside a drawing-context scope on the widget; false,
// without running it, when the scope got no context.
template <class Handler> bool InContextScope(QWidget* widget, Handler&& handler)
{
    // The count of successes is read before and after the scope is built. If it was 4 and is still
    // 4 afterwards, the widget gave no context and the handler is skipped. The scope object lives
    // until the return, so the handler runs entirely inside it.
    int const before = SetCurrentCGContext::s_success;
    SetCurrentCGContext scope(widget);
    if (SetCurrentCGContext::s_success <= before)
        return false;
    handler();
    return true;
}

// Rounds to the nearest whole pixel instead of cutting off, so 10.6 becomes 11. Press, move and
// release all convert this way, which keeps their positions comparable.
UT_Point ToPoint(QPointF const& position)
{
    QPoint const p = position.toPoint();
    return UT_Point(p.x(), p.y());
}

// Carries just the button that caused the event. That suits press and release, but in a move event
// button() is empty, so moves use StateFlags.
PL_Keyboard::Flags PressFlags(QMouseEvent const* event)
{
    return PL_Keyboard::Flags(event->modifiers(), event->button());
}

// On a release, buttons() no longer holds the button that went up. Adding button() puts it back,
// so the last move sent from mouseReleaseEvent still reports the stroke's button as down.
PL_Keyboard::Flags StateFlags(QMouseEvent const* event)
{
    return PL_Keyboard::Flags(event->modifiers(), event->buttons() | event->button());
}

} // namespace

// The pen and space bar state is static because one keyboard and one tablet serve all views: a
// space pressed over one canvas also counts in the others.
bool CCanvasView::s_isSpacePressed = false;
int CCanvasView::s_currTabletDevice = CCanvasView::kNoDevice;
int CCanvasView::s_currPointerType = CCanvasView::kOtherPointer;
std::int64_t CCanvasView::s_tabletUniqueId = 0;
bool CCanvasView::s_usingTabletMouse = false;

bool CCanvasView::IsSpacePressed()
{
    return s_isSpacePressed || PL_Keyboard::IsSpacePressed();
}

// True ends the event here; false lets it go on to the widget. Handlers that need a drawing
// context run through InContextScope, and a mouse or key event is consumed even when no context
// was obtained and its handler did not run.
bool CCanvasView::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* widget = GetWidget();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Makes this view the target of the drawing tools before the press reaches any tool.
        // focusInEvent does not read its argument, so null is fine here.
        focusInEvent(nullptr);
        // Super-click opens the context menu unless the space bar is held.
        if (mouse->modifiers() == Qt::MetaModifier && !IsSpacePressed())
            return true;
        InContextScope(widget, [&] { mousePressEvent(mouse); });
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        InContextScope(widget, [&] { mouseReleaseEvent(mouse); });
        // The overlay goes only after the release handler has run, so a tool can still use it
        // while it answers kLButtonUp. An overlay marked as held outlives the release.
        m_temporaryOverlay = false;
        if (!m_overlayHeld)
            m_overlay.reset();
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        HandleDoubleClick(mouse);
        // The same event is then run as a move, which brings m_lastPoint and the cursor up to date
        // after the double click or the new press.
        InContextScope(widget, [&] { mouseMoveEvent(mouse); });
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        InContextScope(widget, [&] { mouseMoveEvent(mouse); });
        return true;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        InContextScope(widget, [&] {
            // The flag changes before the handler is called, so code the handler reaches already
            // gets the new state from IsSpacePressed.
            if (key->key() == Qt::Key_Space)
                s_isSpacePressed = true;
            keyPressEvent(key);
        });
        return true;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        InContextScope(widget, [&] {
            if (key->key() == Qt::Key_Space)
                s_isSpacePressed = false;
            keyReleaseEvent(key);
        });
        return true;
    }
    case QEvent::FocusIn:
        // Only takes note of the focus change; false leaves the widget's own focus handling in
        // place. Resize is treated the same way.
        focusInEvent(static_cast<QFocusEvent*>(event));
        return false;
    case QEvent::Enter:
        enterEvent(event);
        return true;
    case QEvent::Leave:
        leaveEvent(event);
        return true;
    case QEvent::Resize:
        resizeEvent(static_cast<QResizeEvent*>(event));
        return false;
    case QEvent::ShortcutOverride: {
        // While the text tool types, keys reach the canvas, not shortcuts.
        DT_DrawingToolManager* drawing = m_environment ? m_environment->m_drawingToolManager.get() : nullptr;
        if (drawing && drawing->isGrabbingKeyBoard()) {
            // Accepting a ShortcutOverride makes Qt skip shortcut matching and send the key as an
            // ordinary KeyPress, which then arrives in the KeyPress case above.
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::ContextMenu: {
        PL_Keyboard::Flags const live(true);
        if (live.IsCommandPressed() || live.IsAlternatePressed() || IsSpacePressed())
            return true;
        contextMenuEvent(static_cast<QContextMenuEvent*>(event));
        return true;
    }
    case QEvent::TabletPress:
        return HandleTabletPress(static_cast<QTabletEvent*>(event));
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        // A move or release of the pen returns false even after it was handled, because the mouse
        // event that hands over the samples is made only from a pen event left unaccepted.
        InContextScope(widget, [&] { tabletEvent(static_cast<QTabletEvent*>(event)); });
        return false;
    default:
        return QObject::eventFilter(watched, event);
    }
}

bool CCanvasView::HandleTabletPress(QTabletEvent* event)
{
    // With a modal dialog open no sample is queued and m_tabletStroke stays false, so the press
    // starts no pen stroke on the canvas.
    if (QApplication::activeModalWidget())
        return false;
    // A Super-tap with the pen opens the context menu.
    PL_Keyboard::Flags const live(true);
    if (live.IsControlPressed() && !live.IsCommandPressed() && !live.IsAlternatePressed() &&
        !IsSpacePressed()) {
        // The menu event is built by hand and passed straight to the handler. It does not go
        // through the ContextMenu case of eventFilter, which is why the modifier checks are made
        // above.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, event->position().toPoint(),
                               event->globalPosition().toPoint());
        contextMenuEvent(&menu);
        return true;
    }
    InContextScope(GetWidget(), [&] { tabletEvent(event); });
    return false;
}

// False means either that there is no manager or that the manager did not take the message;
// callers treat both alike. The manager is fetched for each message, since handling one may change
// which manager is current.
bool CCanvasView::SendToolMessage(DT_ToolManager::DrawingViewToolMessage message, PL_Keyboard::Flags flags,
                                  UT_Point const* points, float* pressures, int count)
{
    DT_ToolManager* manager = GetToolManager();
    return manager && manager->HandleToolMessage(message, flags, points, pressures, count, GetWindow());
}

// Entry i of one queue belongs to entry i of the other, so both are emptied together. The copy of
// the last sample is kept for the duplicate test in tabletEvent.
void CCanvasView::ClearQueues()
{
    m_points.clear();
    m_pressures.clear();
}

void CCanvasView::mousePressEvent(QMouseEvent* event)
{
    if (!m_ready)
        return;
    UT_Point const position = ToPoint(event->position());
    // Stored before the checks below can return, so HandleDoubleClick measures from this press
    // even when no tool was told of it.
    m_pressPoint = position;
    Qt::KeyboardModifiers const modifiers = event->modifiers();
    // A plain right click, or one with Super alone, is left to the context menu. With another
    // modifier such as Shift, or with the space bar held, the right button goes to the tool like
    // any other.
    if (event->button() == Qt::RightButton &&
        (modifiers == Qt::NoModifier || modifiers == Qt::MetaModifier) && !IsSpacePressed())
        return;
    // One stroke at a time: a second button pressed during a stroke is ignored.
    if (m_buttonDown)
        return;
    bool answer = false;
    // The pen's press came before this mouse press and normally left its sample in the queue, with
    // a real pressure the mouse event lacks.
    if (m_tabletStroke) {
        if (m_points.empty()) {
            // The pen's press brought no sample: the press's own position.
            float pressure = 1.0f;
            answer =
                SendToolMessage(DT_ToolManager::kLButtonDown, PressFlags(event), &position, &pressure, 1);
        } else {
            // The first sample opens the stroke and the rest follow as one move. With three
            // samples queued, kLButtonDown gets sample 0 and kMouseMove gets samples 1 and 2 with
            // a count of 2. The answer kept is that of the last message sent.
            answer = SendToolMessage(DT_ToolManager::kLButtonDown, PressFlags(event), m_points.data(),
                                     m_pressures.data(), 1);
            if (m_points.size() > 1)
                answer = SendToolMessage(DT_ToolManager::kMouseMove, PressFlags(event), m_points.data() + 1,
                                         m_pressures.data() + 1, static_cast<int>(m_points.size()) - 1);
        }
        ClearQueues();
        qCDebug(lcCanvasInput) << "Mouse press avec tablet";
    } else {
        qCDebug(lcCanvasInput) << "Mouse press sans tablet";
        float pressure = 1.0f;
        answer = SendToolMessage(DT_ToolManager::kLButtonDown, PressFlags(event), &position, &pressure, 1);
    }
    if (answer)
        if (DT_ToolManager* manager = GetToolManager())
            manager->SetCurrentCursor(position);
    // Set whatever the tool answered. Without it, later moves would only shift the cursor and a
    // mouse release would be dropped.
    m_buttonDown = true;
    NotifyListenersOfZoomChanged();
}

void CCanvasView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_ready)
        return;
    // Spontaneous events come from the window system. A copy posted below is not spontaneous and
    // carries an older position, so it must not overwrite m_lastPoint.
    if (event->spontaneous()) {
        m_lastPoint = ToPoint(event->position());
        if (m_tabletStroke && !m_movePosted && HasPendingEvents()) {
            // The copy comes back behind the pending pen samples and hands
            // them over in one batch.
            m_movePosted = true;
            // Qt takes ownership of the posted event and deletes it after delivery.
            if (QWidget* widget = GetWidget())
                QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseMove, event->position(),
                                                                    event->globalPosition(), event->button(),
                                                                    event->buttons(), event->modifiers()));
            qCDebug(lcCanvasInput) << "MouseMove - posting";
        }
    } else {
        qCDebug(lcCanvasInput) << "MouseMove - not spontaneous";
        // The posted copy has arrived, so the samples gathered meanwhile may go out in the batch
        // below.
        m_movePosted = false;
    }
    DT_ToolManager* manager = GetToolManager();
    PL_Window window = GetWindow();
    if (m_tabletStroke) {
        // The pen brought nothing new, for instance because its sample repeated the last one. Only
        // the cursor is moved, and the tool gets no move message.
        if (m_points.empty()) {
            qCDebug(lcCanvasInput) << "Mouse move avec tablet sans data";
            if (manager)
                manager->OnCursorMove(m_lastPoint, window);
            NotifyListenersOfZoomChanged();
            return;
        }
        if (m_buttonDown && !m_movePosted) {
            bool const answer =
                SendToolMessage(DT_ToolManager::kMouseMove, StateFlags(event), m_points.data(),
                                m_pressures.data(), static_cast<int>(m_points.size()));
            // Emptied even if the tool declined the batch, so the same samples are not sent twice.
            // A declined batch falls through to the cursor update at the end.
            ClearQueues();
            if (answer) {
                NotifyListenersOfZoomChanged();
                return;
            }
        } else {
            qCDebug(lcCanvasInput) << "Tablet move waiting for posted";
        }
    } else if (m_buttonDown) {
        qCDebug(lcCanvasInput) << "Mouse move sans tablet";
        float pressure = 1.0f;
        if (SendToolMessage(DT_ToolManager::kMouseMove, StateFlags(event), &m_lastPoint, &pressure, 1)) {
            NotifyListenersOfZoomChanged();
            return;
        }
    }
    // Asked again because the message sent above may have changed the current manager.
    manager = GetToolManager();
    if (manager) {
        manager->OnCursorMove(m_lastPoint, window);
        manager->SetCurrentCursor(m_lastPoint);
    }
    NotifyListenersOfZoomChanged();
}

void CCanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    // A pen stroke without m_buttonDown also gets through. This happens when the mouse press was
    // left to the context menu or came as a double click, and the stroke state must still be
    // reset.
    if (!m_ready || !(m_buttonDown || m_tabletStroke))
        return;
    qCDebug(lcCanvasInput) << "Mouse release";
    // Samples that came after the last move would be lost with the stroke's
    // end: they go to the tool as a last move.
    if (m_buttonDown && !m_points.empty())
        SendToolMessage(DT_ToolManager::kMouseMove, StateFlags(event), m_points.data(), m_pressures.data(),
                        static_cast<int>(m_points.size()));
    UT_Point const position = ToPoint(event->position());
    // Zero pressure marks the lift. The position is that of the mouse event, because tabletEvent
    // queues no sample for a pen release.
    float pressure = 0.0f;
    if (SendToolMessage(DT_ToolManager::kLButtonUp, PressFlags(event), &position, &pressure, 1))
        if (DT_ToolManager* manager = GetToolManager())
            manager->SetCurrentCursor(position);
    // Reset whatever the tool answered. If m_tabletStroke stayed true, tabletEvent would take the
    // next pen press for part of the old stroke and drop its sample.
    m_tabletStroke = false;
    m_buttonDown = false;
    ClearQueues();
}

void CCanvasView::HandleDoubleClick(QMouseEvent* event)
{
    UT_Point const position = ToPoint(event->position());
    double const distance =
        std::hypot(double(position.x - m_pressPoint.x), double(position.y - m_pressPoint.y));
    // After a press at (100, 100), a second click at (106, 108) is exactly 10 away and stays a
    // double click. One at (107, 108) is about 10.6 away and becomes a press. If that press gets
    // no context, the double click is sent after all.
    bool const far = distance > kDoubleClickDistance;
    // A second click far from the first is a new press.
    if (!(far && InContextScope(GetWidget(), [&] { mousePressEvent(event); })))
        mouseDoubleClickEvent(event);
}

// Leaves m_buttonDown alone, so mouse moves after a double click only move the cursor, and the
// release reaches the tool only during a pen stroke.
void CCanvasView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_ready)
        return;
    UT_Point const position = ToPoint(event->position());
    float pressure = 1.0f;
    if (SendToolMessage(DT_ToolManager::kLButtonDblClk, PressFlags(event), &position, &pressure, 1))
        if (DT_ToolManager* manager = GetToolManager())
            manager->SetCurrentCursor(position);
    NotifyListenersOfZoomChanged();
}

void CCanvasView::tabletEvent(QTabletEvent* event)
{
    if (!m_ready)
        return;
    QWidget* widget = GetWidget();
    // Brings the window forward only when the application has no active window, so drawing does
    // not take activation from another of its windows.
    if (widget && !QApplication::activeWindow())
        widget->activateWindow();
    QPointingDevice::PointerType const pointer = event->pointerType();
    if (pointer == QPointingDevice::PointerType::Pen) {
        s_currPointerType = kPenPointer;
        TellProximity(DT_ToolManager::kLeaving, DT_ToolManager::kPenTip);
    } else if (pointer == QPointingDevice::PointerType::Eraser) {
        s_currPointerType = kEraserPointer;
        TellProximity(DT_ToolManager::kEntering, DT_ToolManager::kEraserEnd);
    } else {
        // Other pointers, such as a tablet mouse, start no pen stroke. Their mouse events take the
        // plain path with pressure 1.
        return;
    }
    QPoint const global = event->globalPosition().toPoint();
    // Mapped from the global position so that samples are in the carrier's coordinates, like the
    // mouse positions they are mixed with.
    QPoint const local = widget ? widget->mapFromGlobal(global) : event->position().toPoint();
    UT_Point const point(local.x(), local.y());
    float const pressure = static_cast<float>(event->pressure());
    // Outside a stroke the queue is emptied on each pen event, so leftovers cannot enter the next
    // stroke. Hovering moves end here; only a press queues its sample and starts a stroke.
    if (!m_tabletStroke) {
        ClearQueues();
        if (event->type() == QEvent::TabletPress) {
            qCDebug(lcCanvasInput) << "Tablet Pressed";
            QueueSample(point, pressure);
            m_tabletStroke = true;
        }
        return;
    }
    // Within a stroke only moves with some pressure count. The lift itself is reported by
    // mouseReleaseEvent.
    if (event->type() != QEvent::TabletMove || pressure == 0.0f)
        return;
    // Only an exact repeat is dropped. After (50, 60) at 0.4, the same point at 0.5 is still
    // queued, so a pen held still can change its pressure.
    if (m_lastSamplePoint == point && m_lastSamplePressure == pressure)
        return;
    QueueSample(point, pressure);
}

// The sample is also copied outside the queues, because the duplicate test needs it after a
// handover has emptied them.
void CCanvasView::QueueSample(UT_Point const& point, float pressure)
{
    m_points.push_back(point);
    m_pressures.push_back(pressure);
    m_lastSamplePoint = point;
    m_lastSamplePressure = pressure;
}

void CCanvasView::TellProximity(DT_ToolManager::ProximityMessage proximity,
                                DT_ToolManager::PointerTypeMessage pointer)
{
    if (DT_ToolManager* manager = GetToolManager())
        manager->HandlerProximity(proximity, pointer);
}

// Records the tool on leaving as well as on entering, so the static state goes on describing the
// last tool after it has left. True means the event was a proximity event, even if no manager was
// there to be told.
bool CCanvasView::handleTabletProximityEvent(QTabletEvent* event)
{
    bool const entering = event->type() == QEvent::TabletEnterProximity;
    if (!entering && event->type() != QEvent::TabletLeaveProximity)
        return false;
    QPointingDevice const* device = event->pointingDevice();
    s_tabletUniqueId = device ? device->uniqueId().numericId() : 0;
    switch (event->pointerType()) {
    case QPointingDevice::PointerType::Pen:
        s_currPointerType = kPenPointer;
        break;
    case QPointingDevice::PointerType::Cursor:
        s_currPointerType = kCursorPointer;
        break;
    case QPointingDevice::PointerType::Eraser:
        s_currPointerType = kEraserPointer;
        break;
    default:
        s_currPointerType = kOtherPointer;
        break;
    }
    // Reset first, so a missing device or an unlisted type ends as kNoDevice and not as the
    // previous tool.
    s_currTabletDevice = kNoDevice;
    if (device) {
        switch (device->type()) {
        case QInputDevice::DeviceType::Puck:
            s_currTabletDevice = kPuck;
            break;
        case QInputDevice::DeviceType::Stylus:
            // Qt has a single stylus type; the rotation capability is what tells a rotation stylus
            // from a plain one.
            s_currTabletDevice = device->capabilities().testFlag(QInputDevice::Capability::Rotation)
                                     ? kRotationStylus
                                     : kStylus;
            break;
        case QInputDevice::DeviceType::Airbrush:
            s_currTabletDevice = kAirbrush;
            break;
        default:
            break;
        }
    }
    // Either sign is enough: a cursor pointer or a puck device.
    s_usingTabletMouse = s_currPointerType == kCursorPointer || s_currTabletDevice == kPuck;
    if (s_currPointerType == kPenPointer || s_currPointerType == kEraserPointer)
        TellProximity(entering ? DT_ToolManager::kEntering : DT_ToolManager::kLeaving,
                      s_currPointerType == kEraserPointer ? DT_ToolManager::kEraserEnd
                                                          : DT_ToolManager::kPenTip);
    return true;
}

void CCanvasView::keyPressEvent(QKeyEvent* event)
{
    if (!m_ready)
        return;
    DT_ToolManager* manager = GetToolManager();
    if (!manager)
        return;
    manager->OnKeyDown(PL_Keyboard::Key(event->key()), event->isAutoRepeat(), UT_String(event->text()));
    // Fetched again because the key may have led to another manager; the old pointer must not be
    // used after OnKeyDown.
    if ((manager = GetToolManager()))
        manager->SetCurrentCursor(m_lastPoint);
}

void CCanvasView::keyReleaseEvent(QKeyEvent* event)
{
    // A held key can produce repeated releases. They are skipped, so the tool may see several
    // OnKeyDown calls but a single OnKeyUp when the key really goes up.
    if (!m_ready || event->isAutoRepeat())
        return;
    DT_ToolManager* manager = GetToolManager();
    if (!manager)
        return;
    manager->OnKeyUp(PL_Keyboard::Key(event->key()));
    if ((manager = GetToolManager()))
        manager->SetCurrentCursor(m_lastPoint);
}

void CCanvasView::focusInEvent(QFocusEvent*)
{
    if (m_environment && m_environment->m_drawingToolManager)
        m_environment->m_drawingToolManager->SetDrawingView(this);
}

void CCanvasView::leaveEvent(QEvent*)
{
    Repaint();
}

void CCanvasView::resizeEvent(QResizeEvent*)
{
    QWidget* widget = GetWidget();
    VS_Canvas* picking = GetPickingCanvas();
    // The picking canvas follows the widget's size. A widget collapsed to zero width or height
    // keeps the previous canvas, while the window scale is updated in either case.
    if (picking && widget && widget->width() > 0 && widget->height() > 0)
        picking->Create(static_cast<unsigned>(widget->width()), static_cast<unsigned>(widget->height()), 32);
    SetWindowScale();
}
