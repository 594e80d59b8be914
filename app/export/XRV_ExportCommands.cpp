/*
 * Carries out the export and import commands on the working document and decides when their menu
 * entries are enabled. The movie, snapshot and PDF exports share a pattern: an ExportJob gathers
 * the document and a private copy of the drawing view, then EX_Export runs with the job's fields.
 * The Flash preview does without a job and builds a frame iterator from the playback range. The
 * clip import runs as a command whose reverse goes to the undo manager. Without a working document
 * each command ends silently.
 */
#include "XRV_ExportCommands.h"

#include "AS_CellIteratorObservable.h"
#include "AS_SceneExportIterator.h"
#include "CAnimationSetObj.h"
#include "DT_DrawingToolManager.h"
#include "EX_Export.h"
#include "EX_FlashExporter.h"
#include "GUT_CmdUI.h"
#include "GUT_FileDialog.h"
#include "GUT_ProgressWnd.h"
#include "MMX_MovieClipImportCommand.h"
#include "MMX_MovieClipImportOptionDlg.h"
#include "QT_Exception.h"
#include "SPO_SettingsMgr.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_UndoRedoManager.h"
#include "VL_DrawingView.h"
#include "XRVApplication.h"
#include "XRVDocument.h"
#include "XRVEditorEnvironment.h"
#include "XRV_MovieClipAlpha.h"

#include <QCoreApplication>

#include <memory>

namespace {
// What the exporters get of the drawing editor: a copy of its view
// geometry, or a fresh one without the editor.
std::unique_ptr<VL_DrawingView> DrawingViewCopy(XRVApplication const& application)
{
    XRVEditorEnvironment* drawing = application.GetEditorEnvironment(0);
    // dynamic_cast gives null for a null pointer too, so a missing geometry and one of another
    // type both end in the fresh view below.
    if (auto* view = drawing ? dynamic_cast<VL_DrawingView*>(drawing->m_viewGeometry) : nullptr)
        return std::make_unique<VL_DrawingView>(*view);
    return std::make_unique<VL_DrawingView>();
}

// What an export dialog starts from and answers: the file written, whether
// to play it, its title.
struct ExportJob
{
    explicit ExportJob(XRVApplication const& application)
        : document(application.GetWorkingDoc()), view(DrawingViewCopy(application))
    {
    }
    XRVDocument* document;
    // Owned by the job: the raw pointer the exporters get is valid only while the job lives.
    std::unique_ptr<VL_DrawingView> view;
    PL_FileSpec file;
    bool play = false;
    UT_String title;
};

bool IterationHasScene()
{
    // Asks the global cell iterator, not the document, so callers test for a working document as
    // well.
    return AS_GlobalCellIteratorObservable.GetDopeSheet() != nullptr;
}
} // namespace

void XRV_ExportCommands::ExportMovie()
{
    ExportJob job(m_application);
    if (!job.document)
        return;
    EX_Export::DoUserExport(job.document->GetAnimationSet(), job.view.get(), job.file, job.play, job.title,
                            m_application.GetMainWindow(), job.document->GetSettingsMgr());
    // play starts out false, so an export that leaves the job untouched plays nothing; the file
    // must also pass the access test.
    if (job.play && job.file.TestAccess(false) == 0)
        m_application.ShowQuickTimePlayback(job.file, &job.title);
}

void XRV_ExportCommands::ExportSnapshot()
{
    ExportJob job(m_application);
    if (job.document)
        EX_Export::DoSnapshotExport(job.document->GetAnimationSet(), job.view.get(), job.file, job.title,
                                    m_application.GetMainWindow());
}

void XRV_ExportCommands::ExportDrawingPdf()
{
    ExportJob job(m_application);
    if (job.document)
        EX_Export::DoPdfExport(job.document->GetAnimationSet(), job.view.get(), job.file, job.play, job.title,
                               m_application.GetMainWindow());
}

void XRV_ExportCommands::PreviewFlash()
{
    XRVDocument* document = m_application.GetWorkingDoc();
    if (!document || m_application.IsPreviewBusy())
        return;
    SPO_SettingsMgr* settings = document->GetSettingsMgr();
    // Both ends move up by one: stored frames 0 to 9 become 1 to 10, and a pair of -1 becomes 0
    // and 0, which counts as nothing to export.
    const int first = settings->GetPlaybackStartFrame() + 1;
    const int last = settings->GetPlaybackEndFrame() + 1;
    if ((first == 0 && last == 0) || first > last) {
        UT_InfoMessage(UT_String(QCoreApplication::translate("QObject", "Nothing to export")));
        return;
    }
    AS_SceneExportIterator frames;
    frames.InitIterator(document->GetAnimationSet(), true, first, last);
    const std::unique_ptr<VL_DrawingView> view = DrawingViewCopy(m_application);
    EX_FlashExporter exporter;
    m_application.Previews().PreviewMovie(exporter, 0, UT_String("swf"), frames, view.get(), true);
}

void XRV_ExportCommands::ImportMovieClip()
{
    XRVDocument* document = m_application.GetWorkingDoc();
    if (!document)
        return;
    const UT_String filter = UT_String("Movie (*.mov);;MPEG (*.mpg);;AVI (*.avi);;") +
                             UT_LoadString(UT_String("IDS_IM_ALL_FILES"), "IM_Strings") + UT_String(" (*)");
    PL_FileSpec movies;
    movies.IFileSpec(PL_FileSpec::kMoviesFolder);
    const std::vector<PL_FileSpec> files =
        GUT_FileDialog::GetOpenFileName(false, movies, filter, nullptr, "MovieImport", UT_String());
    // An empty list ends the command before the options are asked for; of a longer one, only the
    // first file is imported.
    if (files.empty())
        return;
    MMX_MovieClipImportOptionDlg options(nullptr);
    if (options.Exec() != 1)
        return;
    const float alpha = XRV_MovieClipAlpha(options.IsAlphaOverrideEnabled(), options.GetAlpha());
    CAnimationSetObj* project = document->GetAnimationSet();
    CDopeSheetObj* scene = project->GetCurrentDopeSheet();
    // The import command takes the scene by reference, so a null one must stop here.
    if (!scene)
        return;
    // Declared before the import, which holds a raw pointer to it, so the window is destroyed
    // after the command.
    auto progress = std::make_unique<GUT_ProgressWnd>(nullptr, nullptr, true);
    progress->setWindowTitle(UT_LoadString("IDS_ZQV_IMPORTING_MOVIE_CLIP").ToQString());
    progress->Show();
    MMX_MovieClipImportCommand import(files.front(), files.front().GetName(false), project->GetFrameRate(),
                                      alpha, *scene, project, progress.get());
    UT_Command* reverse = nullptr;
    try {
        reverse = import.Execute();
    } catch (QT_Exception const& error) {
        // The import has taken back what it made: say why and go on.
        progress->close();
        UT_ErrorMessage(UT_FormatMessage(UT_LoadString(UT_String("IDS_IM_MOVIE_IMPORT_FAILED"), "IM_Strings"),
                                         files.front().GetDisplayName(), error.what()));
        return;
    }
    // Without a reverse command there is nothing to undo, and no entry is added.
    if (reverse)
        project->GetUndoRedoManager()->AddUndo(reverse,
                                               UT_LoadString("IDS_ZQV_IMPORT_MOVIECLIP_COMMAND_NAME"));
    progress->close();
}

void XRV_ExportCommands::UpdateSceneExport(GUT_CmdUI* cmd) const
{
    cmd->SetEnabled(m_application.GetWorkingDoc() && IterationHasScene());
}

void XRV_ExportCommands::UpdateDocumentCommand(GUT_CmdUI* cmd) const
{
    cmd->SetEnabled(m_application.GetWorkingDoc() != nullptr);
}

void XRV_ExportCommands::UpdatePreviewFlash(GUT_CmdUI* cmd) const
{
    // A running preview does not disable the entry; PreviewFlash tests for that itself and
    // returns.
    cmd->SetEnabled(m_application.GetWorkingDoc() && IterationHasScene() &&
                    !m_application.CurrentDrawingToolInUse());
}
