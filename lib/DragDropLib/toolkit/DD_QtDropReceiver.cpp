/*
 * Filters the drag events of one connected widget and turns them into calls of the drop receiver.
 * The enter reads the head of the payload, asks what the receiver can take and keeps the
 * descriptor, the source's options and the receiver's answer. A move refreshes that answer and
 * settles an action both sides allow, and the drop settles it once more before handing over the
 * payload. The action taken goes back to the source through a static member of DD_QtDragSource.
 */
#include "DD_QtDropReceiver.h"

#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DD_DragMessage.h"
#include "DD_DragObject.h"
#include "DD_DragObjectDescriptor.h"
#include "DD_DropModeStream.h"
#include "DD_DropReceiver.h"
#include "DD_PresenceFlag.h"
#include "DD_QtComponent.h"
#include "DD_QtDragObject.h"
#include "DD_QtDragSource.h"
#include "DD_QtUtility.h"
#include "PL_Keyboard.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>

#include <exception>

namespace {

Qt::DropAction ToolkitAction(int action)
{
    switch (action) {
    case DD_QtDropReceiver::kCopy:
        return Qt::CopyAction;
    case DD_QtDropReceiver::kMove:
        return Qt::MoveAction;
    case DD_QtDropReceiver::kLink:
        return Qt::LinkAction;
    }
    return Qt::IgnoreAction;
}

bool Allows(const DD_DropMode& mode, int action)
{
    return (action == DD_QtDropReceiver::kCopy && mode.m_copy) ||
           (action == DD_QtDropReceiver::kMove && mode.m_move) ||
           (action == DD_QtDropReceiver::kLink && mode.m_link);
}

bool OffersPayload(const QDropEvent& event)
{
    return event.mimeData() && event.mimeData()->hasFormat(DD_QtUtility::MimeType);
}

} // namespace

DD_QtDropReceiver::DD_QtDropReceiver(DD_DropReceiver& receiver) : DD_NativeDropReceiver(receiver) {}

DD_QtDropReceiver::~DD_QtDropReceiver()
{
    if (m_filterInstalled && m_widget)
        m_widget->removeEventFilter(this);
}

void DD_QtDropReceiver::ConnectTo(const DD_Component& component)
{
    // A reconnect first leaves the old widget. A component that is not a DD_QtComponent, or has no
    // widget, leaves the receiver connected to nothing.
    if (m_filterInstalled && m_widget)
        m_widget->removeEventFilter(this);
    m_filterInstalled = false;
    const auto* qt = dynamic_cast<const DD_QtComponent*>(&component);
    m_widget = qt ? qt->GetWidget() : nullptr;
    if (!m_widget)
        return;
    m_widget->installEventFilter(this);
    // A widget's own property; a plain object takes it as a dynamic one.
    m_widget->setProperty("acceptDrops", true);
    m_filterInstalled = true;
}

int DD_QtDropReceiver::GetActionFromModifiers(Qt::KeyboardModifiers modifiers)
{
    const PL_Keyboard::Flags keys(modifiers);
    // Link is tested first, so keys that pass both tests mean a link; no drag key means a move.
    if (keys.IsDragLinkKeyPressed())
        return kLink;
    if (keys.IsDragCopyKeyPressed())
        return kCopy;
    return kMove;
}

int DD_QtDropReceiver::GetActionFromKeyboard()
{
    return GetActionFromModifiers(QGuiApplication::queryKeyboardModifiers());
}

// Returning true keeps the event from the widget's own handlers; events other than the four drag
// events pass through.
bool DD_QtDropReceiver::eventFilter(QObject*, QEvent* event)
{
    // Nothing may leave a toolkit event handler by an exception: a payload
    // that cannot be handled is refused.
    try {
        switch (event->type()) {
        case QEvent::DragEnter:
            return OnDragEnter(static_cast<QDragEnterEvent&>(*event));
        case QEvent::DragMove:
            return OnDragMove(static_cast<QDragMoveEvent&>(*event));
        case QEvent::DragLeave:
            return OnDragLeave();
        case QEvent::Drop:
            return OnDrop(static_cast<QDropEvent&>(*event));
        default:
            return false;
        }
    } catch (const std::exception&) {
        event->ignore();
        return true;
    }
}

// Reads only the options, the version and the descriptor; the data object behind them is left for
// the drop. On failure m_descriptor is empty, which the move and the drop test for.
bool DD_QtDropReceiver::ReadHead(const QByteArray& bytes)
{
    m_descriptor.reset();
    DB_BufferFile buffer;
    // Read only: the buffer is not written through.
    buffer.SetBuffer(reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.constData())),
                     static_cast<unsigned int>(bytes.size()), false);
    CPersistentStore store(&buffer, true);
    try {
        m_sourceOptions = DD_DropMode();
        store >> m_sourceOptions >> m_version;
        // A version of 0 is replaced by the store's, and the result is kept because the drop reads
        // the same bytes again under it.
        if (m_version == 0)
            m_version = store.GetFileVersion();
        store.SetFileVersion(m_version);
        std::unique_ptr<CPersistentObjBase> first(DD_LoadPayloadItem(store));
        auto* descriptor = dynamic_cast<DD_DragObjectDescriptor*>(first.get());
        if (!descriptor)
            return false;
        // Ownership moves on only after the cast succeeded; until then first deletes an item of
        // the wrong kind.
        first.release();
        m_descriptor.reset(descriptor);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

DD_DragMessage DD_QtDropReceiver::Message(const QDropEvent& event) const
{
    const PL_Keyboard::Flags keys(event.modifiers());
    DD_DragMessage message;
    message.m_copyKey = keys.IsDragCopyKeyPressed();
    message.m_linkKey = keys.IsDragLinkKeyPressed();
    message.m_shiftKey = keys.IsShiftPressed();
    const QPoint position = event.position().toPoint();
    message.m_x = position.x();
    message.m_y = position.y();
    message.m_flag = m_messageFlag;
    return message;
}

// The action of the keys wins if both sides allow it, otherwise the first of move, copy and link
// that they share. With no key, a source of copy only and a target of copy and move give a copy; 0
// means nothing is shared.
int DD_QtDropReceiver::ChooseAction(Qt::KeyboardModifiers modifiers) const
{
    const int wanted = GetActionFromModifiers(modifiers);
    if (Allows(m_sourceOptions, wanted) && Allows(m_targetOptions, wanted))
        return wanted;
    for (int action : {kMove, kCopy, kLink})
        if (Allows(m_sourceOptions, action) && Allows(m_targetOptions, action))
            return action;
    return 0;
}

bool DD_QtDropReceiver::OnDragEnter(QDragEnterEvent& event)
{
    if (!OffersPayload(event))
        return false;
    m_inDrag = true;
    const QByteArray bytes = event.mimeData()->data(DD_QtUtility::MimeType);
    if (bytes.isEmpty() || !ReadHead(bytes)) {
        event.ignore();
        return true;
    }
    m_canRender = m_receiver.CanRenderWith(*m_descriptor);
    if (m_canRender == 0) {
        event.ignore();
        return true;
    }
    m_targetOptions = m_receiver.DragEnter(Message(event), *m_descriptor);
    // The two sides are not compared yet: this is simply the action of the keys, and the first
    // move may still refuse it.
    event.setDropAction(ToolkitAction(GetActionFromModifiers(event.modifiers())));
    event.accept();
    return true;
}

bool DD_QtDropReceiver::OnDragMove(QDragMoveEvent& event)
{
    if (!m_inDrag || !OffersPayload(event) || m_canRender == 0 || !m_descriptor) {
        event.ignore();
        return true;
    }
    // The target may answer differently at each position; its latest answer is the one the drop
    // uses.
    m_targetOptions = m_receiver.DragOver(Message(event), *m_descriptor);
    const int action = ChooseAction(event.modifiers());
    if (action == 0) {
        event.ignore();
        return true;
    }
    event.setDropAction(ToolkitAction(action));
    event.accept();
    return true;
}

bool DD_QtDropReceiver::OnDragLeave()
{
    if (m_inDrag) {
        m_inDrag = false;
        if (m_canRender != 0)
            m_receiver.DragLeave();
    }
    return true;
}

bool DD_QtDropReceiver::OnDrop(QDropEvent& event)
{
    // Refused at first, so the returns before the accept below leave the drop refused and the
    // source without an action.
    event.ignore();
    DD_QtDragSource::m_actionTaken = 0;
    if (!m_inDrag || !OffersPayload(event))
        return true;
    // Cleared before the receiver is called, so a leave event after the drop does not reach it.
    m_inDrag = false;
    // The descriptor moves into the object, and m_descriptor stays empty until an enter reads the
    // next one. The event's MIME data is only borrowed, so the object must not outlive this call.
    DD_DragObject object(new DD_QtDragObject(event.mimeData(), m_version), m_descriptor.release());
    if (m_canRender == 0 || !object.GetDragObjectDescriptor())
        return true;
    const int action = ChooseAction(event.modifiers());
    if (action == 0) {
        // The receiver was told an enter, and a drop without a shared action must still close it.
        m_receiver.DragLeave();
        return true;
    }
    event.accept();
    DD_DropMode options = m_targetOptions;
    // The drawing mode is the source's, exactly one action flag is set, and the switches below
    // need the consent of both sides.
    options.m_drawingMode = m_sourceOptions.m_drawingMode;
    options.m_copy = action == kCopy;
    options.m_move = action == kMove;
    options.m_link = action == kLink;
    options.m_velocity = options.m_velocity && m_sourceOptions.m_velocity;
    options.m_motion = options.m_motion && m_sourceOptions.m_motion;
    options.m_scaling = options.m_scaling && m_sourceOptions.m_scaling;
    options.m_rotation = options.m_rotation && m_sourceOptions.m_rotation;
    options.m_skew = options.m_skew && m_sourceOptions.m_skew;
    options.m_pivotPath = options.m_pivotPath && m_sourceOptions.m_pivotPath;
    if (!m_receiver.DropObject(options, object))
        return true;
    event.setDropAction(ToolkitAction(action));
    DD_QtDragSource::m_actionTaken = action;
    return true;
}
