/*
 * Loads a form with a frame field and a type box, and turns their contents into the two members
 * the caller reads once the dialog is accepted. A form that fails to load leaves both widget
 * pointers null, which Accept tolerates.
 */
#include "AddControlPointDlg.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QLocale>

AddControlPointDlg::AddControlPointDlg(QWidget* parent, double frame)
    : UI_DialogController(nullptr, "AddControlPointDlg"), m_frame(frame)
{
    if (!LoadDialog("forms/AddControlPointDlg.ui", parent, true))
        return;
    QDialog* dialog = GetDialog();
    m_frameField = dialog->findChild<QLineEdit*>("frame");
    m_typeBox = dialog->findChild<QComboBox*>("type");
    if (m_frameField) {
        auto* validator = new QDoubleValidator(1.0, 10000000.0, 2, m_frameField);
        validator->setNotation(QDoubleValidator::StandardNotation);
        // Frames are typed with a point whatever the language.
        validator->setLocale(QLocale::c());
        m_frameField->setValidator(validator);
        m_frameField->setText(QString::number(frame, 'g', 6));
    }
    if (m_typeBox)
        m_typeBox->setCurrentIndex(0);
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

void AddControlPointDlg::Accept()
{
    InsureFocusLoss();
    bool number = false;
    const double typed = m_frameField ? m_frameField->text().toDouble(&number) : 0.0;
    m_frame = number ? typed : 0.0;
    m_type = m_typeBox ? m_typeBox->currentIndex() : 0;
    UI_DialogController::Accept();
}
