/*
 * Runs three exports from the first question to the final message. The movie and snapshot exports
 * show a dialog, take the file and frames from it, call PrepareExport and then DoExport under a
 * progress window. The PDF export has no such dialog: it checks the current cell of the global
 * selection, asks for a file name and writes that one drawing. The functions hold no state;
 * results go back through the reference parameters, which are reset first where the function uses
 * them.
 */
#include "EX_Export.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetCellIterator.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CDopeSheetObj.h"
#include "GR_VectorDrawingObj.h"
#include "PDFExport.h"
#include "PDF_Framework.h"
#include "PR_Preferences.h"
#include <QApplication>
#include <QFileDialog>

#include "AS_SceneExportIterator.h"
#include "EX_ExportDialog.h"
#include "EX_ExportSnapshotDlg.h"
#include "EX_FlashExporter.h"
#include "EX_QuickTimeExporter.h"
#include "EX_SnapshotExporter.h"
#include "EX_Unavailable.h"
#include "GUT_ProgressWnd.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <memory>

// On return, play is true only if the export was written and the player was asked for. A cancelled
// dialog leaves file empty, unless an earlier round of the loop had already filled it.
void EX_Export::DoUserExport(CAnimationSetObj* project, VL_DrawingView* view, PL_FileSpec& file, bool& play,
                             UT_String& report, QWidget* parent, SPO_SettingsMgr* playback)
{
    file = PL_FileSpec();
    play = false;
    report = UT_String();
    // The dialog holds plain pointers to both exporters, and the chosen one is used after the
    // dialog closes, so they are declared before it and live to the end of the function.
    const auto flash = std::make_unique<EX_FlashExporter>();
    const auto movie = std::make_unique<EX_QuickTimeExporter>();
    EX_ExportDialog dialog({flash.get(), movie.get()}, project, parent, playback);
    AS_SceneExportIterator scenes;
    for (;;) {
        // A new iterator each round keeps frames chosen before a declined overwrite out of the
        // next choice.
        scenes = AS_SceneExportIterator();
        if (dialog.Exec() != 1)
            return;
        dialog.GetFileSpec(file);
        dialog.GetIterator(scenes);
        if (scenes.GetTotalNbOfFrames() == 0) {
            UT_InfoMessage(UT_LoadString(UT_String("IDS_MMX_NOTHING_TO_EXPORT"), "MMX_Strings"));
            return;
        }
        // Nonzero means the file cannot be reached, so there is nothing to overwrite and no
        // question to ask.
        if (file.TestAccess(false) != 0)
            break;
        const UT_String exists = UT_LoadString(UT_String("IDS_GUT_FILENAME_EXIST"), "GUT_Strings");
        const UT_String question = UT_FormatMessage(exists.c_str(), file.GetName(true));
        // 1 is the first button, Yes. Any other answer reopens the same dialog with the user's
        // choices still in it.
        if (UT_MessageBox(UT_MessageHandler::Information,
                          UT_LoadString(UT_String("IDS_GUT_SAVE_AS"), "GUT_Strings"), question,
                          UT_String("Yes"), UT_String("No"), UT_String()) == 1)
            break;
    }
    EX_ExporterBase* exporter = dialog.GetExporter();
    // A false result ends the export without a message, as when the user cancels the settings
    // dialog.
    if (!exporter || !exporter->PrepareExport(dialog.GetFormat(), file, scenes, view,
                                              dialog.GetExporterSettings(), parent))
        return;
    // The exporter gets a report to fill only when the player is wanted; a null pointer tells it
    // that none is needed.
    UT_String* reportTarget = dialog.GetLaunchPlayer() ? &report : nullptr;
    auto progress = std::make_unique<GUT_ProgressWnd>(parent, nullptr, true);
    progress->setWindowTitle(UT_LoadString("Exporting").ToQString());
    progress->Show();
    const bool written = exporter->DoExport(progress.get(), reportTarget);
    if (!written) {
        // The progress window is hidden first so that it does not stay up behind the message.
        progress->hide();
        UT_MessageBox(UT_MessageHandler::Warning, UT_String(),
                      UT_LoadString(UT_String("IDS_EXPORT_FAILED"), nullptr), UT_String(), UT_String(),
                      UT_String());
        return;
    }
    // For the Flash exporter an empty report means no player was started, so the user is told that
    // the export is complete and play stays false. The movie exporter skips this and leaves
    // playing to the caller.
    if (exporter == flash.get() && (!reportTarget || report.empty())) {
        progress->hide();
        UT_MessageBox(UT_MessageHandler::Information,
                      UT_LoadString(UT_String("IDS_APP_EXPORT_COMPLETE"), nullptr),
                      UT_LoadString(UT_String("IDS_APP_EXPORT_PLAYER_NOT_OPENED"), nullptr), UT_String(),
                      UT_String(), UT_String());
        return;
    }
    play = dialog.GetLaunchPlayer();
}

void EX_Export::DoSnapshotExport(CAnimationSetObj* project, VL_DrawingView* view, PL_FileSpec& file,
                                 UT_String& report, QWidget* parent)
{
    file = PL_FileSpec();
    EX_SnapshotExporter exporter;
    EX_ExportSnapshotDlg dialog(&exporter, project, parent);
    if (dialog.Exec() != 1)
        return;
    AS_SceneExportIterator scenes;
    dialog.GetFileSpec(file);
    dialog.GetIterator(scenes);
    if (scenes.GetTotalNbOfFrames() == 0) {
        UT_InfoMessage(UT_LoadString(UT_String("IDS_MMX_NOTHING_TO_EXPORT"), "MMX_Strings"));
        return;
    }
    bool written = false;
    // PrepareExport reports a missing or refusing component by throwing, so it is inside the block
    // together with the writing. The progress window also belongs to the block and is gone before
    // the warning below appears.
    try {
        if (!exporter.PrepareExport(QT_FourCC("grex"), file, scenes, view, dialog.GetExporterSettings(),
                                    parent))
            return;
        auto progress = std::make_unique<GUT_ProgressWnd>(parent, nullptr, true);
        progress->setWindowTitle(UT_LoadString("Exporting").ToQString());
        progress->Show();
        written = exporter.DoExport(progress.get(), &report);
    } catch (const std::exception&) {
        written = false;
    }
    // Neither a missing component nor a failed write passes in silence.
    if (!written)
        UT_MessageBox(UT_MessageHandler::Warning, UT_String(),
                      UT_LoadString(UT_String("IDS_EXPORT_FAILED"), nullptr), UT_String(), UT_String(),
                      UT_String());
}

void EX_Export::DoPdfExport(CAnimationSetObj*, VL_DrawingView*, PL_FileSpec& file, bool&, UT_String&,
                            QWidget*)
{
    file = PL_FileSpec();
    // The starting point is the cell selected in the program, not the project or view passed in.
    AS_CellIterator cells = AS_DopeSheetCellIterator(AS_GlobalCellIteratorObservable);
    // Shared by the three refusals below, each of which leaves file empty.
    auto refuse = [](const char* text) {
        QApplication::beep();
        UT_InfoMessage(UT_LoadString(UT_String(text), nullptr));
    };
    AS_BaseLevelElement* element = cells.GetCurrentBaseLevelElementPtr();
    if (!element) {
        refuse("IDS_NO_DRAWING_COLUMN_SELECTED");
        return;
    }
    // Only vector levels have drawings that the PDF writer takes; other column types are refused
    // here.
    auto* level = dynamic_cast<AS_VectorGraphicLevelObj*>(element);
    if (!level) {
        refuse("IDS_NOT_A_KDX_COLUMN");
        return;
    }
    AS_DopeSheetDrawingObj* cell = level->GetDrawing(static_cast<unsigned>(cells.GetCurrentFrame()));
    if (!cell) {
        refuse("IDS_EX_EMPTY_CELL");
        return;
    }
    auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(cell->GetDrawingObj());
    PR_Preferences& preferences = PR_Preferences::GetInstance();
    // The Documents folder is the suggestion until a first PDF path has been stored.
    PL_FileSpec documents;
    documents.IFileSpec(PL_FileSpec::kDocumentsFolder);
    const PL_FileSpec last =
        preferences.LoadUserPathPref(UT_String("UserFilePath"), UT_String("PDF_Export"), documents);
    for (;;) {
        // Each round suggests the stored path again, so after a declined overwrite the dialog does
        // not start from the name just refused.
        file = last;
        QString selected = QStringLiteral("pdf");
        const QString answer = QFileDialog::getSaveFileName(
            nullptr, UT_LoadString(UT_String("IDS_ZQV_SAVE_AS"), nullptr).ToQString(),
            file.GetFilePath().ToQString(),
            UT_LoadString(UT_String("IDS_PDF_FILE_FILTER"), nullptr).ToQString(), &selected);
        if (answer.isEmpty()) {
            file = PL_FileSpec();
            return;
        }
        file = PL_FileSpec(UT_String(answer));
        // The extension is settled before the access test, so the overwrite question concerns the
        // file that will really be written.
        if (!file.HasExtension(UT_String("pdf")))
            file.SetExtension(UT_String("pdf"));
        if (file.TestAccess(false) != 0)
            break;
        const UT_String exists = UT_LoadString(UT_String("IDS_GUT_FILENAME_EXIST"), "GUT_Strings");
        if (UT_MessageBox(UT_MessageHandler::Warning,
                          UT_LoadString(UT_String("IDS_GUT_SAVE_AS"), "GUT_Strings"),
                          UT_FormatMessage(exists.c_str(), file.GetName(true)), UT_String("Yes"),
                          UT_String("No"), UT_String()) == 1)
            break;
    }
    // Stored before the writing starts, so the next dialog suggests this path even if the export
    // fails.
    preferences.StoreUserPathPref(UT_String("UserFilePath"), UT_String("PDF_Export"), file);
    if (!PDF_Framework::initFramework(nullptr))
        return;
    PDFExport pdf;
    // The drawing's colours come from the palettes of its level, so the writer needs them before
    // ExportKDX.
    pdf.setPaletteList(level->GetPalettes());
    if (const CDopeSheetObj* scene = cells.GetDopeSheet())
        pdf.setSceneId(scene->GetDopeSheetId());
    if (pdf.ExportKDX(drawing, file.GetFilePath().ToQString(), 12.0))
        UT_InfoMessage(UT_LoadString(UT_String("IDS_EXPORTED_TO_MESS"), nullptr) + file.GetFilePath());
    else
        UT_InfoMessage(UT_LoadString(UT_String("IDS_EXPORT_FAILED"), nullptr));
}
