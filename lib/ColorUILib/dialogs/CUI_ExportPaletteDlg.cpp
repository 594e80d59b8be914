/*
 * Runs the dialog that chooses which palettes to export and to which file. The constructor loads
 * the form, finds its widgets, proposes a path named after the current palette and ticks that
 * palette. Browse and the text field both set the destination, but Accept reads only the field,
 * checks it and stores the result. After that the caller gets the ticked palettes from
 * getPaletteIDLst.
 */
#include "CUI_ExportPaletteDlg.h"

#include "CM_Palette.h"
#include "CM_PaletteFileReader.h"
#include "CM_PaletteList.h"
#include "CUI_ExportPaletteList.h"
#include "CUI_WidgetClasses.h"
#include "GUT_FileDialog.h"
#include "UI_OKCancelButtons.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {
UT_String ExportDlgString(const char* id)
{
    return UT_LoadString(UT_String(id), "CUI_Strings");
}

UT_String Extension()
{
    return UT_String(CM_PaletteFileReader::kFileExtension());
}
} // namespace

CUI_ExportPaletteDlg::CUI_ExportPaletteDlg(QWidget* parent, CM_PaletteList* list, CM_ColorId_t& current)
    : UI_DialogController(parent, "CUI_ExportPaletteDlg"), m_paletteId(current)
{
    // Has to come before LoadDialog, because the form loader creates these widgets by class name.
    CUI_RegisterWidgetClasses();
    if (!LoadDialog(kFormPath, parent, true))
        return;
    QDialog* dialog = GetDialog();
    m_OKCancelButtons = InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
    if (m_OKCancelButtons)
        m_OKCancelButtons->getOKButton()->setText(
            UT_LoadString(UT_String("IDS_OKTEXT_EXPORT"), "Localizable").ToQString());
    dialog->setWindowTitle(ExportDlgString("IDS_CUI_EXPORT_PALETTE").ToQString());

    // findChild gives null when the form lacks a widget of that name and type, so each pointer is
    // tested before use.
    m_btnSelectAll = dialog->findChild<QPushButton*>(QStringLiteral("m_btnSelectAll"));
    m_btnClearAll = dialog->findChild<QPushButton*>(QStringLiteral("m_btnClearAll"));
    m_browseButton = dialog->findChild<QPushButton*>(QStringLiteral("m_browseButton"));
    m_destinationFileName = dialog->findChild<QLineEdit*>(QStringLiteral("m_destinationFileName"));
    m_exportPaletteList = dialog->findChild<CUI_ExportPaletteList*>(QStringLiteral("m_exportPaletteList"));
    // Slashes, backslashes and colons stay allowed since the field holds a whole path. The field
    // is the validator's parent and deletes it.
    if (m_destinationFileName) {
        // Characters no file name may hold here.
        m_destinationFileName->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[^*<>?\"|]*")), m_destinationFileName));
    }
    if (m_exportPaletteList)
        m_exportPaletteList->SetPalette(list);

    PL_FileSpec documents;
    documents.InitUserDocumentsFolder();
    // Accept stores the last folder under the same key; the documents folder is the fallback
    // passed along.
    const PL_FileSpec folder = GUT_GetUserFilePath(kDialogKey, documents);
    // Without a list or a matching palette the name part is empty and only the dot and extension
    // remain.
    const CM_Palette* palette = list ? list->GetPalette(current) : nullptr;
    const QString name =
        (palette ? palette->GetName() : UT_String()).ToQString() + "." + Extension().ToQString();
    m_fileSpec = PL_FileSpec(UT_String(QDir(folder.GetFilePath().ToQString()).filePath(name)));
    if (m_destinationFileName)
        m_destinationFileName->setText(m_fileSpec.GetFilePath().ToQString());

    if (m_btnSelectAll)
        connect(m_btnSelectAll, &QPushButton::clicked, this, &CUI_ExportPaletteDlg::OnPressSelectAll);
    if (m_btnClearAll)
        connect(m_btnClearAll, &QPushButton::clicked, this, &CUI_ExportPaletteDlg::OnPressClearAll);
    if (m_browseButton)
        connect(m_browseButton, &QPushButton::clicked, this, &CUI_ExportPaletteDlg::OnPressBrowse);
    // Comes after SetPalette, which gives the list the palettes that can be ticked.
    if (m_exportPaletteList)
        m_exportPaletteList->CheckPalette(current, true);
}

void CUI_ExportPaletteDlg::getPaletteIDLst(std::list<CM_ColorId_t>& ids) const
{
    // Cleared first, so the caller gets an empty list rather than old ids when the widget is
    // absent.
    ids.clear();
    if (m_exportPaletteList)
        m_exportPaletteList->getCheckedPaletteIDLst(ids);
}

void CUI_ExportPaletteDlg::OnPressSelectAll(bool)
{
    if (m_exportPaletteList)
        m_exportPaletteList->CkeckAll(true);
}

void CUI_ExportPaletteDlg::OnPressClearAll(bool)
{
    if (m_exportPaletteList)
        m_exportPaletteList->CkeckAll(false);
}

void CUI_ExportPaletteDlg::OnPressBrowse(bool)
{
    // The replacement question is asked on OK, about the name with its extension.
    const QString answer = QFileDialog::getSaveFileName(
        GetDialog(), UT_LoadString(UT_String("Save As"), nullptr).ToQString(),
        m_fileSpec.GetFilePath().ToQString(), CM_PaletteFileReader::kFileFilter().ToQString(), nullptr,
        QFileDialog::DontConfirmOverwrite);
    // An empty answer means the user cancelled; the earlier path stays.
    if (answer.isEmpty())
        return;
    m_fileSpec = PL_FileSpec(UT_String(answer));
    m_fileSpec.SetExtension(Extension());
    if (m_destinationFileName)
        m_destinationFileName->setText(m_fileSpec.GetFilePath().ToQString());
}

void CUI_ExportPaletteDlg::Accept()
{
    const QString typed = m_destinationFileName ? m_destinationFileName->text() : QString();
    // The field wins over the path kept from Browse, as the user may have edited it since.
    m_fileSpec = PL_FileSpec(UT_String(typed));
    if (!typed.isEmpty())
        m_fileSpec.SetExtension(Extension());
    // Up changes the object it is called on, so a copy is taken and m_fileSpec keeps the file
    // name.
    PL_FileSpec folder = m_fileSpec;
    folder.Up();
    // Resolves "." and ".." in typed text, so "a/../b" is tested as "b".
    const QString cleaned = QDir::cleanPath(folder.GetFilePath().ToQString());
    if (typed.isEmpty() || !folder.IsFolder() || !QFileInfo(cleaned).isDir()) {
        UT_WarningMessage(ExportDlgString("IDS_CUI_INVALIDE_FILE_NAME_OR_PATH"));
        // Returns without calling the base Accept, so the user can correct the path.
        return;
    }
    if (m_fileSpec.TestAccess(true) == 0) {
        const int answer =
            UT_MessageBox(UT_MessageHandler::Information, ExportDlgString("IDS_CUI_FILE_ALREADY_EXISTS"),
                          ExportDlgString("IDS_CUI_FILE_ALREADY_EXISTS_OVERWRITE"), UT_String("Yes"),
                          UT_String("No"), UT_String());
        if (answer == 0)
            return;
    }
    // Remembered only once the checks are passed, so a rejected path does not become the next
    // proposal.
    GUT_SetUserFilePath(kDialogKey, folder);
    UI_DialogController::Accept();
}
