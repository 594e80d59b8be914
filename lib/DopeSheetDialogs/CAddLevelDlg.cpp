/*
 * The constructor looks up the form's controls, and the setters and getters pass values to and
 * from them. When a control is missing the setters do nothing and the getters give type 0, an
 * empty name or number 1. Accept checks the values and reaches the base class's Accept only when
 * all tests pass.
 */
#include "CAddLevelDlg.h"

#include "CDopeSheetObj.h"
#include "DS_DialogSupport.h"
#include "PL_FileSpec.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

CAddLevelDlg::CAddLevelDlg(QWidget* parent) : UI_DialogController(parent, "Add Level Dialog")
{
    if (!LoadDialog(kFormPath, parent, true))
        return;
    QDialog* dialog = GetDialog();
    m_type = DS_FindControl<QComboBox>(dialog, "m_typeComboBox");
    m_name = DS_FindNameField(dialog);
    m_number = DS_FindControl<QSpinBox>(dialog, "m_numberEdit");
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

void CAddLevelDlg::SetType(int type)
{
    if (m_type)
        m_type->setCurrentIndex(type);
}

int CAddLevelDlg::GetType() const
{
    return m_type ? m_type->currentIndex() : 0;
}

void CAddLevelDlg::SetName(const UT_String& name)
{
    if (m_name)
        m_name->setText(name.ToQString());
}

UT_String CAddLevelDlg::GetName() const
{
    return m_name ? UT_String(m_name->text()) : UT_String();
}

void CAddLevelDlg::SetNumber(int number)
{
    if (m_number)
        m_number->setValue(number);
}

int CAddLevelDlg::GetNumber() const
{
    return m_number ? m_number->value() : 1;
}

void CAddLevelDlg::Accept()
{
    // Takes in a number still being typed, so that the limit below is tested on what the field
    // shows.
    if (m_number)
        m_number->interpretText();
    if (m_name)
        m_name->setText(m_name->text().trimmed());
    const UT_String name = GetName();
    // The tests stop at the first failure, so one message appears per attempt: 99 passes, 100 is
    // refused. Emptiness is tested before characters to give the empty name its own message.
    if (GetNumber() > kMaxNumber) {
        DS_ShowError("IDS_ELEMENT_FIELD_LIMIT");
        return;
    }
    if (name.empty()) {
        DS_ShowError("IDS_ELEMENT_NAME_0");
        return;
    }
    if (!ValidateXRVName(name) || !DS_IsAcceptable(m_name)) {
        DS_ShowError("IDS_INVALID_CHAR");
        return;
    }
    if (m_scene && m_scene->CheckLevelName(name)) {
        DS_ShowError("IDS_RENAME_ELEMENT_ERROR");
        return;
    }
    UI_DialogController::Accept();
}
