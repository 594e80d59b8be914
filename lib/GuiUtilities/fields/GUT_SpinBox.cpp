/*
 * Adds a commit signal to every step and keeps Return in the field outside modal dialogs. Key
 * presses and shortcut overrides both go to QSpinBox first and are claimed afterwards.
 */
#include "GUT_SpinBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

GUT_SpinBox::GUT_SpinBox(QWidget* parent) : QSpinBox(parent) {}

GUT_SpinBox::GUT_SpinBox(QWidget* parent, const QString& name) : QSpinBox(parent)
{
    setObjectName(name);
}

void GUT_SpinBox::stepBy(int steps)
{
    QSpinBox::stepBy(steps);
    // QSpinBox does not emit this for a step; listeners that commit on editingFinished would miss
    // it.
    if (steps != 0)
        Q_EMIT editingFinished();
}

void GUT_SpinBox::inputMethodEvent(QInputMethodEvent* event)
{
    // Composed text goes straight to the embedded line edit, which holds the text being typed.
    QCoreApplication::sendEvent(lineEdit(), event);
}

void GUT_SpinBox::keyPressEvent(QKeyEvent* event)
{
    QSpinBox::keyPressEvent(event);
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && !QApplication::activeModalWidget())
        event->accept();
}

bool GUT_SpinBox::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && !QApplication::activeModalWidget()) {
        QSpinBox::event(event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return)
            key->accept();
        return true;
    }
    return QSpinBox::event(event);
}
