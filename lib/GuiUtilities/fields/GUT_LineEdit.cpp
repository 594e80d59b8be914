/*
 * Lets the toolkit handle Return first and then claims the key, both as a key press and as a
 * possible shortcut. KeepsReturn decides for both and looks for a modal dialog at each call.
 */
#include "GUT_LineEdit.h"

#include <QApplication>
#include <QKeyEvent>

namespace {
bool IsReturn(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
} // namespace

GUT_LineEdit::GUT_LineEdit(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    setObjectName(name);
}

GUT_LineEdit::GUT_LineEdit(const QString& contents, QWidget* parent, const char* name)
    : QLineEdit(contents, parent)
{
    setObjectName(QString::fromUtf8(name));
    selectAll();
}

bool GUT_LineEdit::KeepsReturn() const
{
    return !m_letReturnPass && !QApplication::activeModalWidget();
}

void GUT_LineEdit::keyPressEvent(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
    // Accepting after the base class overrides its answer, so the key stops here though its commit
    // signals have gone out.
    if (IsReturn(event) && KeepsReturn())
        event->accept();
}

bool GUT_LineEdit::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && KeepsReturn()) {
        QLineEdit::event(event);
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Return arrive as a key press instead of a shortcut.
        if (key->key() == Qt::Key_Return)
            key->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void GUT_LineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    Q_EMIT lostFocus();
}
