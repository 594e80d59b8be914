/*
 * Gives the colour dialogs their link to the application: the main window, a text prompt, the file
 * chooser and the image library. The calls are passed on to the GUT and BM libraries, with the
 * main window as parent of the prompt and the file chooser.
 */
#include "CUI_ColorDlgShell.h"

#include "BM_System.h"
#include "GUT_FileDialog.h"
#include "GUT_MainWindow.h"
#include "GUT_ModalDialogs.h"

QWidget* CUI_ColorDlgShell::GetMainWindow()
{
    return GUT_MainWindow::Get();
}

bool CUI_ColorDlgShell::AskForOneString(const UT_String& title, const UT_String& prompt, UT_String& text)
{
    // The text goes in and out through the same reference.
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
    // The call fills both strings, but only the filter is needed here; the extension is dropped.
    BM_System::GetExtensionAndFilterForImport(extension, filter);
    return filter;
}

bool CUI_ColorDlgShell::EditTexture(QWidget*, TextureEdit&)
{
    return false;
}

void CUI_ColorDlgShell::RunTintOffsetDialog(QWidget*, CUI_TintOffsetDlgInterface&, CM_Palette&) {}

void CUI_ColorDlgShell::RunTintBlendDialog(QWidget*, CUI_TintBlendDlgInterface&, CM_Palette&) {}

bool CUI_ColorDlgShell::ChoosePalettesToExport(QWidget*, CM_PaletteList&, const CM_ColorId_t&,
                                               std::vector<CM_ColorId_t>&, PL_FileSpec&)
{
    return false;
}
