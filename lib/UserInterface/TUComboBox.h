#pragma once
// A combo box that always has a line edit; when not editable the text can be
// selected and copied but not typed.

#include <QComboBox>

class TUComboBox : public QComboBox
{
    Q_OBJECT
public:
    TUComboBox(bool editable, QWidget* parent, const char* name);

    // A new line edit is made read-only when the box is not editable.
    void setLineEdit(QLineEdit* edit);
    bool IsTextEditable() const { return m_editable; }

private:
    bool m_editable;
};
