#pragma once
// A button that records a keyboard shortcut: switched on, it takes the next
// key combination (modifiers alone do not count), shows it and switches off.

#include <QKeySequence>
#include <QPointer>
#include <QPushButton>

class UI_HotKeyButton : public QPushButton
{
    Q_OBJECT
public:
    UI_HotKeyButton(QWidget* parent, const char* name);

    QKeySequence KeySequence() const { return m_sequence; }
    // Shows the sequence; emits nothing.
    void SetKeySequence(const QKeySequence& sequence);

    // Keys whose character already includes the effect of Shift.
    static bool IsShiftKey(int key);

Q_SIGNALS:
    void valueChanged(const QKeySequence* sequence);

protected Q_SLOTS:
    void Toggled(bool on);

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Whether the event is a key to record (not a modifier alone).
    static bool IsRecordable(const QKeyEvent* event);
    void Record(const QKeyEvent* event);
    void ShowSequence();

    QKeySequence m_sequence;
    // The widget that had the focus when recording began.
    static QPointer<QWidget> s_previousFocus;
};
