/*
 * Keeps the combo box editable in Qt's sense in both modes, and prevents typing through the line
 * edit's read-only flag instead.
 */
#include "TUComboBox.h"

#include <QLineEdit>

TUComboBox::TUComboBox(bool editable, QWidget* parent, const char* name)
    : QComboBox(parent), m_editable(editable)
{
    setObjectName(QString::fromUtf8(name));
    setEditable(true);
    setLineEdit(new QLineEdit(this));
}

void TUComboBox::setLineEdit(QLineEdit* edit)
{
    if (edit && !m_editable)
        edit->setReadOnly(true);
    QComboBox::setLineEdit(edit);
}
