#include "XRV_AcceleratorHandler.h"

#include "GUT_Action.h"
#include "GUT_KeyPressValidator.h"
#include "GUT_NullTarget.h"
#include "UI_Accelerators.h"
#include "UI_HotKeyButton.h"
#include "XRVApplication.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

XRV_AcceleratorHandler::XRV_AcceleratorHandler(QWidget* menuBar, QApplication* app)
    : QObject(app), m_menuBar(menuBar)
{
    setObjectName(QStringLiteral("Accelerator Handler"));
    app->installEventFilter(this);
}

QKeySequence XRV_AcceleratorHandler::SequenceOf(const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers state = event.modifiers();
    int code = key;
    // The character of such a key already is the shifted one.
    if ((state & Qt::ShiftModifier) && !UI_HotKeyButton::IsShiftKey(key))
        code |= Qt::SHIFT;
    if (state & Qt::ControlModifier)
        code |= Qt::CTRL;
    if (state & Qt::AltModifier)
        code |= Qt::ALT;
    if (state & Qt::MetaModifier)
        code |= Qt::META;
    return QKeySequence(code);
}

bool XRV_AcceleratorHandler::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    switch (keyEvent->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
        return false;
    default:
        break;
    }
    // A text field (or any widget) with the focus that wants the key for
    // itself, as Qt asks before shortcuts, keeps it: typing a letter, a
    // point, Backspace or Ctrl+A in a field edits the field. Undo and Redo
    // stay the field's only while it has typing of its own to take back.
    QWidget* focus = QApplication::focusWidget();
    const bool fieldLeavesKey = focus && GUT_NullTarget::IsFieldWithoutStepFor(focus, *keyEvent);
    if (focus && !fieldLeavesKey) {
        QKeyEvent ask(QEvent::ShortcutOverride, keyEvent->key(), keyEvent->modifiers(), keyEvent->text(),
                      keyEvent->isAutoRepeat(), ushort(keyEvent->count()));
        ask.ignore();
        QCoreApplication::sendEvent(focus, &ask);
        if (ask.isAccepted())
            return false;
    }
    const QKeySequence sequence = SequenceOf(*keyEvent);
    XRVApplication* application = XRVApplication::Instance();
    // A focused text field turns the shortcuts off, but not an Undo or Redo
    // it has no typing for (after its commit): that one is the project's.
    if (!application ||
        (fieldLeavesKey ? application->IsModalOrPopupActive() : application->GetPreventShortcuts()))
        return false;
    GUT_KeyPressValidator::GetInstance().OnValidate();
    UI_Accelerators* table = application->GetAccelerators();
    if (!table)
        return false;
    const UI_Accelerators::ActionInfo* info = table->GetActionInfo(sequence);
    if (!info || !info->action)
        return false;
    info->action->activateAction();
    return true;
}
