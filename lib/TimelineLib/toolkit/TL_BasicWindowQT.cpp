/*
 * Turns Qt events into window callbacks and carries the window's requests out on a QWidget. The
 * widget remembers the last point, the keys and the control that captured the left button, and
 * hands these to the mouse, timer and drag callbacks, so a drag looks to the window like a
 * continued mouse operation. The implementation object outlives or replaces the widget, so its
 * methods test the widget pointer first. Excluded windows, drag types and native controls are
 * gathered before CreateQTWindow, which passes them to the new widget. Context menus are built
 * from the window's own menu description and run until closed, with shared actions put back
 * afterwards.
 */
#include "TL_BasicWindowQT.h"

#include "CAnimationSetObj.h"
#include "DD_DragMessage.h"
#include "DD_DragObject.h"
#include "DD_DragSource.h"
#include "DD_QtComponent.h"
#include "DD_QtDragSource.h"
#include "FocusSniffer.h"
#include "GUT_Action.h"
#include "GUT_ModalDialogs.h"
#include "RM_CursorManager.h"
#include "TL_BitmapQT.h"
#include "TL_GraphicToolbox.h"
#include "TL_Menu.h"
#include "TL_NativeControlsQT.h"
#include "UI_Accelerators.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_UndoRedoManager.h"

#include <QAction>
#include <QIntValidator>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kWindowArrowCursor = 1;
constexpr int kWindowLeftRightCursor = 63;
constexpr int kFirstTickMs = 400;
constexpr int kFastestTickMs = 10;

// Packs the three flags into one bit set: move and copy together give 1 | 2 = 3.
unsigned long DropKindsOf(const DD_DropMode& mode)
{
    return (mode.m_move ? TL_DropKind::kMove : 0) | (mode.m_copy ? TL_DropKind::kCopy : 0) |
           (mode.m_link ? TL_DropKind::kLink : 0);
}

// The next interval of a mouse operation held still: shorter steps as it lasts.
int NextTickInterval(int interval)
{
    // Starting from 400 the steps are 200, 175, 150, 125, 100, 75, 65, 55, 45, 35, 25, 15, 14 and
    // so on down to 10. At 10 the subtraction gives 9 and the clamp below brings it back to 10, so
    // the interval never reaches zero.
    if (interval >= 300)
        interval -= 200;
    else if (interval >= 100)
        interval -= 25;
    else if (interval >= 25)
        interval -= 10;
    else if (interval >= 10)
        interval -= 1;
    return std::clamp(interval, kFastestTickMs, kFirstTickMs);
}

} // namespace

TL_QTWindowWidget::TL_QTWindowWidget(TL_BasicWindowQT* implementation, QWidget* parent)
    : QWidget(parent, Qt::WindowFlags()), m_implementation(implementation)
{
    // Without tracking, Qt sends moves only while a button is down, and OnMouseMove would miss
    // plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The shades derive from one grey: lighter(200) and lighter(150) overflow the range and end as
    // white, lighter(100) keeps 229, and the darker calls divide it, so 200 gives about 114 and
    // 300 about 76.
    const QColor base(229, 229, 229);
    QPalette shades = palette();
    shades.setColor(QPalette::Light, base.lighter(200));
    shades.setColor(QPalette::Midlight, base.lighter(150));
    shades.setColor(QPalette::Button, base.lighter(100));
    shades.setColor(QPalette::Mid, base.darker(150));
    shades.setColor(QPalette::Dark, base.darker(200));
    shades.setColor(QPalette::Shadow, base.darker(300));
    setPalette(shades);
}

TL_QTWindowWidget::~TL_QTWindowWidget() = default;

// Null after Detach or while no window is set, so callers test the result before each callback.
TL_BasicWindow* TL_QTWindowWidget::Window() const
{
    return m_implementation ? m_implementation->GetBasicWindow() : nullptr;
}

void TL_QTWindowWidget::Invalidate(const UT_Rect& rect)
{
    // Kept beside Qt's own update region, as paintEvent falls back on it when Qt reports an empty
    // region.
    m_invalid = m_invalid.Union(rect);
    update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

void TL_QTWindowWidget::StorePoint(const QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    m_lastX = at.x();
    m_lastY = at.y();
    m_flags = PL_Keyboard::Flags(event.modifiers(), event.buttons());
}

void TL_QTWindowWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    setFocus();
    RemoveToolTip();
    // While a left-button operation holds the capture, other buttons are passed over, so a right
    // click can't open a menu in the middle of it.
    if (event->button() != Qt::LeftButton && m_capture)
        return;
    // QWidget's base handler ignores the event, so accepting has to come after it; otherwise the
    // press would go on to the parent widget.
    event->accept();
    StorePoint(*event);
    TL_BasicWindow* window = Window();
    if (!window)
        return;
    if (event->button() == Qt::LeftButton) {
        // The returned control is the capture for the moves, ticks and drag callbacks that follow,
        // until the release or the end of a drag clears it.
        m_capture = window->OnLeftButtonDown(m_lastX, m_lastY, m_flags);
        // Repeated because the callback may have given the focus to something else.
        setFocus();
    } else if (event->button() == Qt::RightButton) {
        window->OnRightButtonDown(m_lastX, m_lastY, m_flags);
    }
}

void TL_QTWindowWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    RemoveToolTip();
    if (event->button() != Qt::LeftButton && m_capture)
        return;
    event->accept();
    TL_BasicWindow* window = Window();
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        // A release left of the window counts as at its left edge: x = -15 becomes 0. The y value
        // is passed on as it is.
        m_lastX = std::max(at.x(), 0);
        m_lastY = at.y();
        m_flags = PL_Keyboard::Flags(event->modifiers(), event->buttons());
        if (window)
            window->OnLeftButtonUp(m_lastX, m_lastY, m_flags, m_capture);
        // Cleared after the callback, which still needs to know the control that held the
        // operation.
        m_capture = nullptr;
    } else if (event->button() == Qt::RightButton) {
        // The menu opens at the point stored by the last press or move, not at the position of
        // this release. The call returns only when the menu has closed.
        if (m_implementation)
            m_implementation->ShowContextualMenu(m_lastX, m_lastY);
        setFocus();
    }
}

// Qt sends the second press here instead of to mousePressEvent, so OnLeftButtonDown isn't called
// for it and no new capture is set.
void TL_QTWindowWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    setFocus();
    RemoveToolTip();
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    StorePoint(*event);
    if (TL_BasicWindow* window = Window())
        window->OnLeftDoubleClick(m_lastX, m_lastY, m_flags);
}

void TL_QTWindowWidget::mouseMoveEvent(QMouseEvent* event)
{
    // The release happened outside the window.
    if (!(event->buttons() & Qt::LeftButton) && m_capture)
        m_capture = nullptr;
    // Updated before the test for an unchanged point, so a change of keys or buttons is stored
    // even when no callback follows.
    m_flags = PL_Keyboard::Flags(event->modifiers(), event->buttons());
    const QPoint at = event->position().toPoint();
    // Qt can report a move at the same point; returning here also keeps a tooltip that is showing
    // from being removed.
    if (at.x() == m_lastX && at.y() == m_lastY)
        return;
    event->accept();
    m_lastX = at.x();
    m_lastY = at.y();
    RemoveToolTip();
    // The arrow is set before the callback, so that a window which wants the left-right cursor can
    // ask for it again on each move.
    RM_CursorManager::Instance()->ChangeCursor(kWindowArrowCursor, this);
    if (TL_BasicWindow* window = Window())
        window->OnMouseMove(m_lastX, m_lastY, m_flags, m_capture);
}

void TL_QTWindowWidget::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    // A wheel turn counts as horizontal only without any vertical part: (120, 0) is horizontal,
    // while (120, 40) is vertical with a delta of 40.
    const bool horizontal = angle.x() != 0 && angle.y() == 0;
    const int delta = horizontal ? angle.x() : angle.y();
    // The modifiers must be exactly Ctrl; Ctrl with Shift goes on to the scroll bars.
    if (event->modifiers() == Qt::ControlModifier) {
        event->accept();
        const QPoint at = event->position().toPoint();
        if (TL_BasicWindow* window = Window())
            window->OnMouseWheel(at.x(), at.y(), delta, horizontal ? Qt::Horizontal : Qt::Vertical,
                                 PL_Keyboard::Flags(event->modifiers(), event->buttons()));
        return;
    }
    const auto wanted =
        horizontal ? TL_ScrollBarImplementation::eHorizontal : TL_ScrollBarImplementation::eVertical;
    TL_ScrollBarQT* bar = nullptr;
    if (m_implementation)
        for (TL_VisualControlImplementation* control : m_implementation->GetNativeControls()) {
            // The list holds buttons too, for which the cast gives null. The first scroll bar in
            // creation order with the wanted orientation is used.
            auto* candidate = dynamic_cast<TL_ScrollBarQT*>(control);
            if (candidate && candidate->GetOrientation() == wanted) {
                bar = candidate;
                break;
            }
        }
    if (!bar) {
        // Left to the parent widget, which may scroll instead.
        event->ignore();
        return;
    }
    event->accept();
    bar->MovePage(delta >= 0);
}

void TL_QTWindowWidget::paintEvent(QPaintEvent* event)
{
    const QRect bounds = event->region().boundingRect();
    UT_Rect area(bounds.left(), bounds.top(), bounds.right(), bounds.bottom());
    // An empty QRect has its right edge one below its left, for example 0 and -1, and that is what
    // this test detects.
    if (area.left > area.right || area.top > area.bottom) {
        if (m_invalid.IsEmpty())
            return;
        area = m_invalid;
    }
    if (TL_BasicWindow* window = Window()) {
        QPainter painter(this);
        // Painter and toolbox live on the stack for this one callback, so OnPaint must not keep
        // the toolbox.
        TL_GraphicToolbox toolbox(&painter, this);
        window->OnPaint(&toolbox, area);
    }
    m_invalid = UT_Rect();
}

void TL_QTWindowWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The edges are inclusive: a widget of 100 by 50 gives 0, 0, 99, 49. The mask is stored before
    // OnSizeChanged, so the window reads the new one there.
    const UT_Rect whole(0, 0, width() - 1, height() - 1);
    if (m_implementation)
        m_implementation->SetRectangleMask(whole);
    if (TL_BasicWindow* window = Window())
        window->OnSizeChanged();
    m_invalid = whole;
}

void TL_QTWindowWidget::StartTimer()
{
    // A running timer is left alone, so repeated calls during an operation don't set the interval
    // back to 400 ms. An id of 0 means no timer.
    if (m_timerId)
        return;
    m_timerInterval = kFirstTickMs;
    m_timerId = startTimer(m_timerInterval);
}

void TL_QTWindowWidget::StopTimer()
{
    if (m_timerId)
        killTimer(m_timerId);
    m_timerId = 0;
    m_timerInterval = 0;
}

void TL_QTWindowWidget::timerEvent(QTimerEvent* event)
{
    // Timers that aren't the mouse timer go to the base class; the second test keeps an id of 0
    // from being taken for a match.
    if (event->timerId() != m_timerId || !m_timerId) {
        QWidget::timerEvent(event);
        return;
    }
    const int interval = m_timerInterval;
    // The timer is killed and its id cleared before the callback, so a StartTimer call made inside
    // it isn't stopped by the running-timer test and begins again at 400 ms.
    killTimer(m_timerId);
    m_timerId = 0;
    m_flags = PL_Keyboard::Flags(true);
    if (TL_BasicWindow* window = Window())
        window->OnMouseTimer(m_lastX, m_lastY, m_flags, m_capture);
    // The callback started the timer anew: that one runs.
    if (m_timerId)
        return;
    // Steps on from the interval that has just elapsed, so the first tick after 400 ms is followed
    // by one after 200 ms.
    m_timerInterval = NextTickInterval(interval);
    m_timerId = startTimer(m_timerInterval);
}

// A capture in an excluded sibling means that a mouse operation is still running there, and its
// drag must not land here. Null entries are skipped.
bool TL_QTWindowWidget::IsRefused() const
{
    return std::any_of(m_excludes.begin(), m_excludes.end(),
                       [](TL_BasicWindow* sibling) { return sibling && sibling->GetCaptureControl(); });
}

// Translates the supported bits only and doesn't look at the payload: a support value of 3 answers
// move and copy but not link.
DD_DropMode TL_QTWindowWidget::Answer() const
{
    DD_DropMode answer;
    answer.m_move = (m_dragSupport & TL_DropKind::kMove) != 0;
    answer.m_copy = (m_dragSupport & TL_DropKind::kCopy) != 0;
    answer.m_link = (m_dragSupport & TL_DropKind::kLink) != 0;
    return answer;
}

DD_DropMode TL_QTWindowWidget::DragEnter(const DD_DragMessage& message,
                                         const DD_DragObjectDescriptor& descriptor)
{
    if (IsRefused())
        return DD_DropMode();
    // Built from the descriptor alone, so the window can judge what is coming; the data itself
    // arrives with DropObject.
    m_dragObject = std::make_unique<TL_DDDragObject>(descriptor);
    m_lastX = message.m_x;
    m_lastY = message.m_y;
    m_flags = PL_Keyboard::Flags(true);
    if (TL_BasicWindow* window = Window())
        window->OnContinueMouseOperation(m_lastX, m_lastY, m_flags, m_capture);
    return Answer();
}

DD_DropMode TL_QTWindowWidget::DragOver(const DD_DragMessage& message, const DD_DragObjectDescriptor&)
{
    if (IsRefused())
        return DD_DropMode();
    // Stored also for DropObject, which is given no position and uses the last one seen here or in
    // DragEnter.
    m_lastX = message.m_x;
    m_lastY = message.m_y;
    m_flags = PL_Keyboard::Flags(true);
    if (TL_BasicWindow* window = Window())
        window->OnMouseMove(m_lastX, m_lastY, m_flags, m_capture);
    return Answer();
}

void TL_QTWindowWidget::DragLeave()
{
    // The callback runs before the reset below, so the window can still read the drag object while
    // it pauses.
    if (!IsRefused())
        if (TL_BasicWindow* window = Window())
            window->OnPauseMouseOperation(m_capture);
    m_dragObject.reset();
}

bool TL_QTWindowWidget::DropObject(const DD_DropMode& mode, DD_DragObject& object)
{
    if (IsRefused())
        return false;
    object.GetDragDataObject(); // a received payload makes its data now
    // The version is read while the object still holds its data; the two release calls after it
    // take the data and descriptor out for the new payload object.
    const int version = object.GetDataVersion();
    CPersistentObjBase* data = object.ReleaseDragDataObject();
    DD_DragObjectDescriptor* descriptor = object.ReleaseDragObjectDescriptor();
    m_dragObject = std::make_unique<TL_DDDragObject>(*new DD_DragObject(data, descriptor, version), *this);
    // Must be set before the callback, where the window can ask GetDropMode how the drop was made.
    m_dropMode = mode;
    if (TL_BasicWindow* window = Window())
        window->OnLeftButtonUp(m_lastX, m_lastY, m_flags, m_capture);
    m_dragObject.reset();
    // Tells a StartDrag of this same widget, still waiting for its drag to end, that the drop
    // landed at home.
    m_droppedHere = true;
    return true;
}

void TL_QTWindowWidget::StartDrag(TL_DragObject* object)
{
    // Takes ownership at once, so the object is freed on every way out, also when it isn't of the
    // known type.
    const std::unique_ptr<TL_DragObject> owned(object);
    auto* dragged = dynamic_cast<TL_DDDragObject*>(object);
    RemoveToolTip();
    DD_DragSource source;
    source.SetNativeDragSource(new DD_QtDragSource(source, this));
    CAnimationSetObj* project = dragged ? dragged->GetAnimationSet() : nullptr;
    UT_UndoRedoManager* undo = project ? project->GetUndoRedoManager() : nullptr;
    // Opened before the drag so that it spans the whole operation; the block at the end must close
    // or cancel it once the outcome is known.
    if (undo)
        undo->OpenUndoMark();
    DD_DragObject* payload = dragged ? dragged->GetNativeDragObject() : nullptr;
    // The payload's own descriptor comes first, then that of the dragged object; with neither, the
    // widget has no drag object to show.
    const DD_DragObjectDescriptor* descriptor = payload && payload->GetDragObjectDescriptor()
                                                    ? payload->GetDragObjectDescriptor()
                                                : dragged ? dragged->GetDescriptor()
                                                          : nullptr;
    m_dragObject.reset(descriptor ? new TL_DDDragObject(*descriptor) : nullptr);
    // Cleared right before the drag, because a flag left from an earlier drop would hide an
    // external one.
    m_droppedHere = false;
    DD_DropMode taken;
    if (payload) {
        DD_DropMode allowed;
        allowed.m_copy = allowed.m_move = true;
        // Returns when the drag is over; a drop on this widget has by then run DropObject inside
        // this call.
        taken = source.DoDragAndDrop(allowed, *payload);
    }
    // Reached for a drop elsewhere and also for a drag that ended without a drop, so the window
    // must look at the kinds: a copy gives 2.
    if (!m_droppedHere)
        if (TL_BasicWindow* window = Window())
            window->OnExternalDrop(DropKindsOf(taken));
    if (undo) {
        // The first match names the undo step, so copy goes before move and move before link. With
        // none taken the mark is cancelled.
        if (taken.m_copy)
            undo->CloseUndoMark(UT_LoadString(UT_String("IDS_TL_COPY"), "TL_Strings"));
        else if (taken.m_move)
            undo->CloseUndoMark(UT_LoadString(UT_String("IDS_TL_MOVE"), "TL_Strings"));
        else if (taken.m_link)
            undo->CloseUndoMark(UT_LoadString(UT_String("IDS_TL_LINK"), "TL_Strings"));
        else
            undo->CancelUndoMark();
    }
    m_dragObject.reset();
    // The capture is held until the drag is over, because windows that exclude this one recognise
    // its drag by it in IsRefused.
    m_capture = nullptr;
}

void TL_QTWindowWidget::menuCommand(int id)
{
    if (m_implementation)
        m_implementation->OnMenuCommand(id);
}

TL_BasicWindowQT::~TL_BasicWindowQT()
{
    if (m_widget) {
        // Cuts the link first, so events that reach the widget while it is being destroyed find no
        // window to call.
        m_widget->Detach();
        delete m_widget.data();
    }
}

void TL_BasicWindowQT::CreateQTWindow(QWidget* parent, int)
{
    delete m_widget.data();
    m_widget = new TL_QTWindowWidget(this, parent);
    m_widget->setObjectName(QStringLiteral("Window"));
    // The windows were registered before there was a widget to hold them.
    for (TL_BasicWindow* window : m_waitingExcludes)
        m_widget->AddDragExcludeWindow(window);
    m_waitingExcludes.clear();
    if (m_waitingTypes) {
        for (int i = 0; i < m_waitingTypes->GetNumberOfObjectTypes(); ++i)
            m_widget->AddSupportedObject(m_waitingTypes->GetDragObjectType(i));
        m_waitingTypes.reset();
    }
    m_widget->ConnectTo(DD_QtComponent(m_widget));
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        // The type name decides the unchecked cast, so the string must match the class. The index
        // is the control's place in creation order.
        const std::string type = m_controls[i]->GetType();
        if (type == "ScrollBar")
            static_cast<TL_ScrollBarQT*>(m_controls[i])->CreateQTVisualControl(m_widget, int(i));
        else if (type == "Button")
            static_cast<TL_ButtonQT*>(m_controls[i])->CreateQTVisualControl(m_widget, int(i));
    }
    // An explicit hide makes Qt keep the child hidden when its parent is shown later.
    if (m_startHidden)
        m_widget->hide();
}

int TL_BasicWindowQT::GetWidth() const
{
    return m_widget ? m_widget->width() : 0;
}

int TL_BasicWindowQT::GetHeight() const
{
    return m_widget ? m_widget->height() : 0;
}

void TL_BasicWindowQT::StartTimer()
{
    if (m_widget)
        m_widget->StartTimer();
}

void TL_BasicWindowQT::StopTimer()
{
    if (m_widget)
        m_widget->StopTimer();
}

TL_BitmapImplementation* TL_BasicWindowQT::CreateBitmapImplementation(TL_BitmapImplementation::Predefined id)
{
    return new TL_BitmapQT(id);
}

TL_VisualControlImplementation* TL_BasicWindowQT::CreateScrollBarImplementation()
{
    // Makes just the implementation; its native widget follows when CreateQTWindow walks this
    // list.
    m_controls.push_back(new TL_ScrollBarQT);
    return m_controls.back();
}

TL_VisualControlImplementation* TL_BasicWindowQT::CreateButtonImplementation()
{
    m_controls.push_back(new TL_ButtonQT);
    return m_controls.back();
}

void TL_BasicWindowQT::Invalidate(const UT_Rect& rect)
{
    if (m_widget)
        m_widget->Invalidate(rect);
}

void TL_BasicWindowQT::Update()
{
    // Schedules a repaint through the event loop and doesn't paint before returning.
    if (m_widget)
        m_widget->update();
}

void TL_BasicWindowQT::ChangeCursor(Cursor cursor)
{
    // Other cursor values are ignored; the arrow returns by itself with the next mouse move.
    if (m_widget && cursor == kLeftRightCursor)
        RM_CursorManager::Instance()->ChangeCursor(kWindowLeftRightCursor, m_widget);
}

TL_VisualControl* TL_BasicWindowQT::GetCaptureControl()
{
    return m_widget ? m_widget->GetCaptureControl() : nullptr;
}

void TL_BasicWindowQT::StartDrag(TL_DragObject* object)
{
    if (m_widget)
        m_widget->StartDrag(object);
    else
        delete object;
}

void TL_BasicWindowQT::SetDragObjectTypes(TL_DragObjectTypes& types)
{
    // Keeps a copy until CreateQTWindow passes it on, so the caller's object needn't live that
    // long. Types of another class are ignored.
    if (auto* known = dynamic_cast<TL_DDDragObjectTypes*>(&types))
        m_waitingTypes = std::make_unique<TL_DDDragObjectTypes>(*known);
}

void TL_BasicWindowQT::SetDragSupport(unsigned long dropKinds)
{
    // Not stored for later, so this has to be called once the widget exists.
    if (m_widget)
        m_widget->SetDragSupport(dropKinds);
}

TL_DragObject* TL_BasicWindowQT::GetDragObject()
{
    return m_widget ? m_widget->GetDragObject() : nullptr;
}

DD_DropMode TL_BasicWindowQT::GetDropMode()
{
    return m_widget ? m_widget->GetDropMode() : DD_DropMode();
}

void TL_BasicWindowQT::AddDragExcludeWindow(TL_BasicWindow* window)
{
    m_waitingExcludes.push_back(window);
}

bool TL_BasicWindowQT::ShowIntegerInputDialog(const UT_String& title, const UT_String& label, int min,
                                              int max, int& value)
{
    if (!m_widget)
        return false;
    auto* validator = new QIntValidator(min, max, m_widget);
    // The dialog works on a copy, so value stays as it was when the user cancels.
    int answer = value;
    const bool accepted = GUT_ModalDialogs::AskForOneNumber(m_widget, title, label, answer, validator);
    delete validator;
    if (accepted)
        value = std::max(answer, min);
    return accepted;
}

void TL_BasicWindowQT::ShowToolTip(const UT_String* text)
{
    // A null text clears the tooltip, as the widget's mouse handlers do on a press, release or
    // real move.
    if (m_widget)
        m_widget->setToolTip(text ? text->ToQString() : QString());
}

void TL_BasicWindowQT::ShowContextualMenu(int x, int y)
{
    TL_BasicWindow* window = GetBasicWindow();
    if (!m_widget || !window)
        return;
    // The entries are the program's actions, validated along the chain of
    // command from the focus: the pane is where they start, even when its
    // window is activated only after the popup has opened.
    m_widget->setFocus(Qt::MouseFocusReason);
    FocusSniffer::Take(m_widget);
    TL_Menu menu;
    window->FillMenu(menu, x, y);
    const QPoint global = m_widget->mapToGlobal(QPoint(x, y));
    auto* popup = new QMenu(m_widget);
    // Each popup, submenus included, is listed here so that the end of this method can delete it.
    m_popups.push_back(popup);
    CreateQTMenu(menu, popup);
    // Blocks until the menu closes, and a chosen plain entry runs its command in the meantime. The
    // shared actions are restored only after that.
    popup->exec(global);
    // The actions are the program's: other menus and toolbars show them as
    // they were.
    for (const ActionState& state : m_actionStates)
        if (state.action) {
            state.action->setCheckable(state.checkable);
            state.action->setChecked(state.checked);
            state.action->setEnabled(state.enabled);
        }
    m_actionStates.clear();
    // Comes before the popups are deleted, whether or not something was chosen.
    window->CloseMenu();
    for (QMenu* shown : m_popups)
        delete shown;
    m_popups.clear();
}

// Fills one popup and calls itself for each submenu. Items with an action name show the program's
// shared action; the others become plain entries that carry a command id.
void TL_BasicWindowQT::CreateQTMenu(const TL_Menu& menu, QMenu* popup)
{
    bool hasPlainEntries = false;
    for (int i = 0; i < menu.GetNumberOfItems(); ++i) {
        const TL_MenuItem* item = menu.GetItem(i);
        if (auto* simple = dynamic_cast<const TL_SimpleMenuItem*>(item)) {
            QAction* entry = nullptr;
            if (!simple->GetActionName().empty()) {
                const UI_Accelerators* table = UI_Accelerators::GetApplicationTable();
                GUT_Action* action = table ? table->GetAction(simple->GetActionName().ToQString()) : nullptr;
                if (!action) {
                    // The owner named an action the program does not have: say so and
                    // show the rest of the menu.
                    UT_ErrorMessage(UT_String("Menu element with undefined action \"") +
                                    simple->GetActionName() + UT_String("\""));
                    continue;
                }
                entry = action->GetQAction();
                // The state must be saved before apply changes it below, as ShowContextualMenu
                // puts these values back.
                m_actionStates.push_back(
                    {entry, entry->isEnabled(), entry->isCheckable(), entry->isChecked()});
                action->addTo(popup);
            } else {
                entry = popup->addAction(simple->m_text.empty() ? QStringLiteral("***Missing text***")
                                                                : simple->m_text.ToQString());
                entry->setData(simple->GetCommandId());
                hasPlainEntries = true;
            }
            const bool checked = simple->m_checked;
            const bool enabled = !simple->m_disabled;
            // Captures by value, since it runs again after this loop has ended. It only adds a
            // check or disables: an item that asks for neither leaves the action's own state.
            auto apply = [entry, checked, enabled] {
                if (checked) {
                    entry->setCheckable(true);
                    entry->setChecked(true);
                }
                if (!enabled)
                    entry->setEnabled(false);
            };
            apply();
            // An action validates itself when the popup opens; the owner's state holds.
            QObject::connect(popup, &QMenu::aboutToShow, popup, apply);
        } else if (auto* submenu = dynamic_cast<const TL_Menu*>(item)) {
            // Has no parent, and addMenu doesn't take ownership, so the list of popups is what
            // gets it deleted.
            auto* child = new QMenu;
            m_popups.push_back(child);
            CreateQTMenu(*submenu, child);
            QAction* entry = popup->addMenu(child);
            entry->setText(submenu->GetItemName().ToQString());
            entry->setEnabled(!submenu->IsDisabled());
        } else if (dynamic_cast<const TL_MenuSeparator*>(item)) {
            popup->addSeparator();
        }
    }
    // One connection serves all plain entries of this popup, so it is made after the loop.
    if (hasPlainEntries) {
        TL_QTWindowWidget* widget = m_widget;
        // A popup also reports the entries of its submenus: take only its own.
        QObject::connect(popup, &QMenu::triggered, widget, [widget, popup](QAction* chosen) {
            // A command chosen in a submenu is reported by the submenu and by its parents; without
            // the membership test it would run once for each level.
            if (chosen->data().isValid() && popup->actions().contains(chosen))
                widget->menuCommand(chosen->data().toInt());
        });
    }
}

void TL_BasicWindowQT::OnMenuCommand(int id)
{
    if (TL_BasicWindow* window = GetBasicWindow())
        window->ExecuteMenuCommand(id);
}
