/*
 * Moves a name and a background colour between the caller and two widgets of a loaded form. The
 * scene given to SetDope() is only stored; applying the edited values is left to the caller.
 */
#include "SQ_PropertiesDlg.h"

#include "UI_ColorLabel.h"

#include <QDialog>
#include <QLineEdit>

SQ_PropertiesDlg::SQ_PropertiesDlg(QWidget* parent, const char* name) : UI_DialogController(parent, name)
{
    // If the form fails to load, both widget pointers stay null: the setters then do nothing and
    // the getters return an empty name and an invalid QColor.
    if (!LoadDialog(kFormPath, parent, true))
        return;
    QDialog* dialog = GetDialog();
    m_nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("m_nameEdit"));
    m_colour = dialog->findChild<UI_ColorLabel*>(QStringLiteral("m_backgroundColorPixmap"));
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

void SQ_PropertiesDlg::SetName(const UT_String& name)
{
    if (!m_nameEdit)
        return;
    m_nameEdit->setText(name.ToQString());
    m_nameEdit->selectAll();
}

UT_String SQ_PropertiesDlg::GetName() const
{
    return m_nameEdit ? UT_String(m_nameEdit->text()) : UT_String();
}

void SQ_PropertiesDlg::SetBackgroundColor(const QColor& colour)
{
    if (m_colour)
        m_colour->SetColor(colour);
}

QColor SQ_PropertiesDlg::GetBackgroundColor() const
{
    return m_colour ? m_colour->GetColor() : QColor();
}
