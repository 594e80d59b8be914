/*
 * The checked state of the button is the recording state. Toggled takes the keyboard and focus
 * when it goes on and gives them back when it goes off, while event filters what arrives in
 * between and passes a usable key to Record. Record stores and shows the sequence, emits
 * valueChanged and unchecks the button, which ends the recording through Toggled.
 */
#include "UI_HotKeyButton.h"

#include <QApplication>
#include <QKeyEvent>

// Shared by all buttons of this class; the QPointer turns null if the remembered widget is
// destroyed during recording.
QPointer<QWidget> UI_HotKeyButton::s_previousFocus;

UI_HotKeyButton::UI_HotKeyButton(QWidget* parent, const char* name) : QPushButton(parent)
{
    setObjectName(QString::fromUtf8(name));
    setCheckable(true);
    setDefault(false);
    setAutoDefault(false);
    connect(this, &QPushButton::toggled, this, &UI_HotKeyButton::Toggled);
}

void UI_HotKeyButton::SetKeySequence(const QKeySequence& sequence)
{
    m_sequence = sequence;
    ShowSequence();
}

void UI_HotKeyButton::ShowSequence()
{
    const QString text = m_sequence.toString(QKeySequence::NativeText);
    setText(text.isEmpty() ? QStringLiteral("None") : text);
}

bool UI_HotKeyButton::IsShiftKey(int key)
{
    // Letters (65 to 90) are left out, so Shift+A keeps its Shift, while an exclamation mark (33)
    // is recorded without it.
    return key == Qt::Key_Backtab || (key >= 33 && key <= 64) || (key >= 91 && key <= 96) ||
           (key >= 123 && key <= 126);
}

void UI_HotKeyButton::Toggled(bool on)
{
    if (on) {
        s_previousFocus = QApplication::focusWidget();
        setFocus(Qt::OtherFocusReason);
        grabKeyboard();
        return;
    }
    releaseKeyboard();
    // If this button already had the focus when recording began, there is nothing to hand back.
    if (s_previousFocus && s_previousFocus != this)
        s_previousFocus->setFocus(Qt::OtherFocusReason);
    s_previousFocus = nullptr;
}

bool UI_HotKeyButton::IsRecordable(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case 0:
    case Qt::Key_unknown:
        return false;
    default:
        return true;
    }
}

void UI_HotKeyButton::Record(const QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers held = event->modifiers();
    Qt::KeyboardModifiers modifiers;
    if ((held & Qt::ShiftModifier) && !IsShiftKey(key))
        modifiers |= Qt::ShiftModifier;
    modifiers |= held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    m_sequence = QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
    ShowSequence();
    Q_EMIT valueChanged(&m_sequence);
    setChecked(false);
}

bool UI_HotKeyButton::event(QEvent* event)
{
    // Accepting the ShortcutOverride makes Qt deliver the combination as a plain key press instead
    // of triggering a shortcut that uses it.
    if (isChecked() && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!IsRecordable(key))
            return QPushButton::event(event);
        key->accept();
        // The override is only claimed; the key press that follows records.
        if (event->type() == QEvent::KeyPress)
            Record(key);
        return true;
    }
    if (isChecked() && event->type() == QEvent::Shortcut) {
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        const QKeySequence keys = shortcut->key();
        if (!keys.isEmpty()) {
            // A shortcut may consist of several combinations; only the first is recorded, by way
            // of a made-up key press.
            const QKeyCombination first = keys[0];
            QKeyEvent press(QEvent::KeyPress, first.key(), first.keyboardModifiers());
            Record(&press);
        }
        return true;
    }
    return QPushButton::event(event);
}

void UI_HotKeyButton::focusOutEvent(QFocusEvent* event)
{
    // Focus that this button hands back on switching off must not loop here.
    if (isChecked())
        setChecked(false);
    QPushButton::focusOutEvent(event);
}
