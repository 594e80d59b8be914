/*
 * Shows a name in one field and lets OK through only when CheckName accepts it. CheckName is
 * static and works on the field it is given, so the element rename dialog applies the same rules
 * with it.
 */
#include "CRenameCellDlg.h"

#include "DS_DialogSupport.h"
#include "PL_FileSpec.h"

#include <QLabel>
#include <QLineEdit>

CRenameCellDlg::CRenameCellDlg(bool vector, QWidget* parent)
    : UI_DialogController(parent, "Rename Cell Dialog")
{
    if (!LoadDialog(kFormPath, parent, true))
        return;
    QDialog* dialog = GetDialog();
    m_name = DS_FindNameField(dialog);
    // The form's own title and label serve vector drawings; for images both are replaced.
    if (!vector) {
        dialog->setWindowTitle(DS_LoadString("IDS_DS_RENAME_IMAGE_NO_DOT").ToQString());
        if (auto* label = DS_FindControl<QLabel>(dialog, "m_nameLabel"))
            label->setText(DS_LoadString("IDS_DS_IMAGE_NAME").ToQString());
    }
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

void CRenameCellDlg::SetName(const UT_String& name)
{
    DS_ShowName(m_name, name);
}

UT_String CRenameCellDlg::GetName() const
{
    return m_name ? UT_String(m_name->text()) : UT_String();
}

bool CRenameCellDlg::CheckName(QLineEdit* field)
{
    if (!field)
        return false;
    // The trimmed text stays in the field even when the name is then refused.
    field->setText(field->text().trimmed());
    const UT_String name(field->text());
    if (!ValidateXRVName(name)) {
        DS_ShowError("IDS_INVALID_CHAR");
        return false;
    }
    if (name.empty()) {
        DS_ShowError("IDS_CELL_NAME_0");
        return false;
    }
    // The name has passed by now; this last test asks the field itself and shares the message for
    // bad characters.
    if (!DS_IsAcceptable(field)) {
        DS_ShowError("IDS_INVALID_CHAR");
        return false;
    }
    return true;
}

void CRenameCellDlg::Accept()
{
    if (CheckName(m_name))
        UI_DialogController::Accept();
}
