/*
 * Carries out the panel's requests to its surroundings with the real main window, file dialogs and
 * modal dialogs. Simple questions are forwarded straight to the toolkit. The larger dialogs are
 * built on the stack, run to completion, and their results are copied into the caller's arguments
 * only after acceptance. The tint dialogs return nothing and work through the listener while they
 * run.
 */
#include "CUI_ColorDlgShell.h"

#include "BM_System.h"
#include "CUI_ExportPaletteDlg.h"
#include "CUI_TexturePropertiesDlg.h"
#include "CUI_TintOffsetDlg.h"
#include "GUT_FileDialog.h"
#include "GUT_MainWindow.h"
#include "GUT_ModalDialogs.h"

QWidget* CUI_ColorDlgShell::GetMainWindow()
{
    return GUT_MainWindow::Get();
}

bool CUI_ColorDlgShell::AskForOneString(const UT_String& title, const UT_String& prompt, UT_String& text)
{
    return GUT_ModalDialogs::AskForOneString(GetMainWindow(), title, prompt, text, nullptr);
}

std::vector<PL_FileSpec> CUI_ColorDlgShell::GetOpenFileNames(bool multiple, const PL_FileSpec& folder,
                                                             const UT_String& filter, const char* key)
{
    return GUT_FileDialog::GetOpenFileName(multiple, folder, filter, GetMainWindow(), key, UT_String());
}

bool CUI_ColorDlgShell::InitializeImages()
{
    return BM_System::Initialize();
}

UT_String CUI_ColorDlgShell::GetImageFilter()
{
    UT_String extension;
    UT_String filter;
    // Both values come from one call; only the filter is of use here and the extension is dropped.
    BM_System::GetExtensionAndFilterForImport(extension, filter);
    return filter;
}

bool CUI_ColorDlgShell::EditTexture(QWidget* parent, TextureEdit& edit)
{
    CUI_TexturePropertiesDlg dialog(parent, edit.name, edit.width, edit.height, edit.tile, edit.preview);
    // Any result but 1 counts as cancel and leaves edit as the caller filled it.
    if (dialog.Exec() != 1)
        return false;
    edit.name = dialog.GetColorName();
    edit.file = dialog.GetFile();
    edit.tile = dialog.IsTile();
    return true;
}

void CUI_ColorDlgShell::RunTintOffsetDialog(QWidget* parent, CUI_TintOffsetDlgInterface& listener,
                                            CM_Palette& palette)
{
    CUI_TintOffsetDlg dialog(parent, &listener, &palette);
    dialog.Exec();
}

void CUI_ColorDlgShell::RunTintBlendDialog(QWidget* parent, CUI_TintBlendDlgInterface& listener,
                                           CM_Palette& palette)
{
    // The same dialog class serves both tints; the type of the listener selects the constructor.
    CUI_TintOffsetDlg dialog(parent, &listener, &palette);
    dialog.Exec();
}

bool CUI_ColorDlgShell::ChoosePalettesToExport(QWidget* parent, CM_PaletteList& list,
                                               const CM_ColorId_t& current, std::vector<CM_ColorId_t>& ids,
                                               PL_FileSpec& file)
{
    // current is const, so the dialog gets a local copy to work with.
    CM_ColorId_t shown = current;
    CUI_ExportPaletteDlg dialog(parent, &list, shown);
    if (dialog.Exec() != 1)
        return false;
    // The dialog fills a list, while the panel wants a vector, so the ids are copied over in the
    // same order.
    std::list<CM_ColorId_t> checked;
    dialog.getPaletteIDLst(checked);
    ids.assign(checked.begin(), checked.end());
    dialog.getFileSpec(file);
    return true;
}
