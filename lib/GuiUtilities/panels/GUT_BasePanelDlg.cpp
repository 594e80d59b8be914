#include "GUT_BasePanelDlg.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

GUT_BasePanelDlg::GUT_BasePanelDlg(QWidget* parent, const char* name) : QWidget(parent, Qt::WindowFlags())
{
    setObjectName(QString::fromUtf8(name));
}

void GUT_BasePanelDlg::OnLineEditLostFocus()
{
    if (m_inLostFocus)
        return;
    m_inLostFocus = true;
    const QPointer<QLineEdit> field = qobject_cast<QLineEdit*>(sender());
    OnEditLostFocus();
    m_inLostFocus = false;
    // The value is the project's now (or was refused): the field's own typing
    // history ends with it, so that Undo reaches the project's step.
    if (field && (field->isUndoAvailable() || field->isRedoAvailable())) {
        const QSignalBlocker blocker(field.data());
        const int cursor = field->cursorPosition();
        field->setText(field->text());
        field->setCursorPosition(cursor);
    }
}
