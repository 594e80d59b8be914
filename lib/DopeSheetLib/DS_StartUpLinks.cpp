/*
 * Chosen frames reach the caller only when the dialog returns 1. Each link is built after the
 * object it points to, where that object is a member, so it is destroyed before it.
 */
#include "DS_StartUpLinks.h"

#include "DS_ExtendExposureDlg.h"
#include "GUT_MainWindow.h"
#include "IM_GeneralFileImporter.h"

bool DS_ExtendExposureAsker::AskExtendExposure(int start, int shown, int& chosen)
{
    DS_ExtendExposureDlg dialog(start, GUT_MainWindow::Get());
    dialog.SetFrame(shown);
    if (dialog.Exec() != 1)
        return false;
    chosen = dialog.GetFrame();
    return true;
}

DS_StartUpLinks::DS_StartUpLinks()
    : m_askerLink(&m_asker), m_importerLink(&IM_GeneralFileImporter::GetInstance()), m_renamerLink(&m_renamer)
{
}
