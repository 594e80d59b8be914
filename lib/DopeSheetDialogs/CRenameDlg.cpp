/*
 * SetName keeps the present name next to showing it, and Accept compares the typed one with it
 * before looking for a clash in the scene. The tests on the name itself are left to
 * CRenameCellDlg::CheckName.
 */
#include "CRenameDlg.h"

#include "CDopeSheetObj.h"
#include "CRenameCellDlg.h"
#include "DS_DialogSupport.h"

#include <QLineEdit>

CRenameDlg::CRenameDlg(UT_String& title, QWidget* parent) : UI_DialogController(parent, "Rename Dialog")
{
    if (!LoadDialog(kFormPath, parent, true))
        return;
    QDialog* dialog = GetDialog();
    m_name = DS_FindNameField(dialog);
    dialog->setWindowTitle(title.ToQString());
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

void CRenameDlg::SetName(const UT_String& name)
{
    m_initialName = name;
    DS_ShowName(m_name, name);
}

UT_String CRenameDlg::GetName() const
{
    return m_name ? UT_String(m_name->text()) : UT_String();
}

void CRenameDlg::Accept()
{
    if (!m_name)
        return;
    // Trimmed before the comparison, so that spaces around the unchanged name do not make it look
    // like a new one.
    m_name->setText(m_name->text().trimmed());
    const UT_String name = GetName();
    // The element's own name in another letter case is no clash.
    if (m_scene && name.compare_nocase(m_initialName) != 0 && m_scene->CheckLevelName(name)) {
        DS_ShowError("IDS_RENAME_ELEMENT_ERROR");
        return;
    }
    if (CRenameCellDlg::CheckName(m_name))
        UI_DialogController::Accept();
}
