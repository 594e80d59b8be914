/*
 * Looks for a key press or shortcut event that should refresh shortcut actions and leaves the
 * delayed validation to the inherited ScheduleValidation(), whose pending flag turns later events
 * away until it has run.
 */
#include "GUT_KeyPressValidator.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

GUT_KeyPressValidator& GUT_KeyPressValidator::GetInstance()
{
    static GUT_KeyPressValidator* instance = new GUT_KeyPressValidator;
    return *instance;
}

bool GUT_KeyPressValidator::eventFilter(QObject* watched, QEvent* event)
{
    if (m_validationPending || QApplication::activePopupWidget() || IsOwnSingleShot(watched))
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::Shortcut)
        return false;
    // Typing into a text field never changes what commands can do.
    if (watched->inherits("QLineEdit") || watched->inherits("QTextEdit") || QWidget::keyboardGrabber())
        return false;
    ScheduleValidation();
    // False lets the event travel on to its receiver.
    return false;
}
