#include "DT_SoftenEdgeDlg.h"

#include "UT_LoadString.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>

DT_SoftenEdgeDlg::DT_SoftenEdgeDlg(QWidget* parent) : UI_DialogController(parent, "Soften Edge Dialog")
{
    if (!LoadDialog(kFormPath, parent, true))
        return;
    QDialog* dialog = GetDialog();
    m_width = dialog->findChild<QSpinBox*>(QStringLiteral("_widthEdit"));
    m_number = dialog->findChild<QSpinBox*>(QStringLiteral("_numEdit"));
    // The form sets the ranges too; a form edited by hand cannot widen them.
    for (QSpinBox* field : {m_width, m_number})
        if (field)
            field->setRange(1, 100);
    dialog->setWindowTitle(UT_LoadString(UT_String("Soften Edges"), "Localizable").ToQString());
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

void DT_SoftenEdgeDlg::SetWidth(int width)
{
    if (!m_width)
        return;
    m_width->setValue(width);
    // The field typed into first: it takes the keys when the dialog shows,
    // its text chosen (the focus chain would give them to the number).
    m_width->setFocus(Qt::OtherFocusReason);
    m_width->selectAll();
}

void DT_SoftenEdgeDlg::SetNum(int number)
{
    if (m_number)
        m_number->setValue(number);
}

int DT_SoftenEdgeDlg::GetWidth() const
{
    return m_width ? m_width->value() : 1;
}

int DT_SoftenEdgeDlg::GetNum() const
{
    return m_number ? m_number->value() : 1;
}

void DT_SoftenEdgeDlg::Accept()
{
    // A number typed but not yet committed counts.
    for (QSpinBox* field : {m_number, m_width})
        if (field)
            field->interpretText();
    if (GetNum() > kConfirmAbove) {
        QMessageBox warning(QMessageBox::Warning,
                            UT_LoadString(UT_String("IDS_DT_SOFTENEDGES"), "DT_Strings").ToQString(),
                            UT_LoadString(UT_String("IDS_DT_SOFTEN_WARNING"), "DT_Strings").ToQString(),
                            QMessageBox::Yes | QMessageBox::No, GetDialog());
        warning.setDefaultButton(QMessageBox::No);
        if (warning.exec() != QMessageBox::Yes) {
            // Back to the number, unless the dialog already closed (an
            // accept that came from outside the buttons): then it is no.
            if (!GetDialog() || !GetDialog()->isVisible()) {
                Reject();
                return;
            }
            if (m_number) {
                m_number->setFocus();
                m_number->selectAll();
            }
            return;
        }
    }
    UI_DialogController::Accept();
}
