// The application's export commands (movie and images, snapshot, PDF of a
// drawing, the quick Flash preview) and the movie clip import.

#include "XRVApplication.h"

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
#include "XRVDocument.h"
#include "XRVEditorEnvironment.h"
#include "XRV_MovieClipAlpha.h"
#include "XRV_MoviePreview.h"

#include <QCoreApplication>

#include <memory>

namespace {
// What the exporters get of the drawing editor: a copy of its view
// geometry, or a fresh one without the editor.
std::unique_ptr<VL_DrawingView> DrawingViewCopy(XRVEditorEnvironment* drawing)
{
    // The cast gives null when there is no drawing editor or its geometry is of another kind; both
    // cases fall through to a fresh view. The caller owns the result, separate from the editor's
    // own object.
    if (auto* view = drawing ? dynamic_cast<VL_DrawingView*>(drawing->m_viewGeometry) : nullptr)
        return std::make_unique<VL_DrawingView>(*view);
    return std::make_unique<VL_DrawingView>();
}
} // namespace

// Looks at the global cell iterator, not at the document, so the update handlers that use it test
// m_workingDoc as well.
bool XRVApplication::IterationHasScene() const
{
    return AS_GlobalCellIteratorObservable.GetDopeSheet() != nullptr;
}

void XRVApplication::OnAppExport()
{
    if (!m_workingDoc)
        return;
    const std::unique_ptr<VL_DrawingView> view = DrawingViewCopy(DrawingEnvironment());
    PL_FileSpec file;
    // Starts false, so nothing is played unless the export sets it.
    bool play = false;
    UT_String title;
    EX_Export::DoUserExport(m_workingDoc->GetAnimationSet(), view.get(), file, play, title, m_mainWindow,
                            m_workingDoc->GetSettingsMgr());
    // Playback needs both the play flag and a result of 0 from the access test on the file.
    if (play && file.TestAccess(false) == 0)
        ShowQuickTimePlayback(file, &title);
}

void XRVApplication::OnSnapshotExport()
{
    if (!m_workingDoc)
        return;
    const std::unique_ptr<VL_DrawingView> view = DrawingViewCopy(DrawingEnvironment());
    PL_FileSpec file;
    UT_String title;
    EX_Export::DoSnapshotExport(m_workingDoc->GetAnimationSet(), view.get(), file, title, m_mainWindow);
}

void XRVApplication::OnPdfDrawingExport()
{
    if (!m_workingDoc)
        return;
    const std::unique_ptr<VL_DrawingView> view = DrawingViewCopy(DrawingEnvironment());
    PL_FileSpec file;
    bool play = false;
    UT_String title;
    EX_Export::DoPdfExport(m_workingDoc->GetAnimationSet(), view.get(), file, play, title, m_mainWindow);
}

void XRVApplication::OnQuickFlashExport()
{
    // The same busy flag is handed to the preview below; while it is set, a further command is
    // dropped without a message.
    if (!m_workingDoc || m_previewBusy)
        return;
    SPO_SettingsMgr* settings = m_workingDoc->GetSettingsMgr();
    // The settings count frames from 0, the iterator gets them from 1: 0 to 23 becomes 1 to 24. A
    // start and end of -1 both become 0, which the next test treats as nothing to export.
    const int first = settings->GetPlaybackStartFrame() + 1;
    const int last = settings->GetPlaybackEndFrame() + 1;
    // A start after the end is turned down too, while a single frame, such as 5 to 5, passes.
    if ((first == 0 && last == 0) || first > last) {
        UT_InfoMessage(UT_String(QCoreApplication::translate("QObject", "Nothing to export")));
        return;
    }
    AS_SceneExportIterator frames;
    frames.InitIterator(m_workingDoc->GetAnimationSet(), true, first, last);
    const std::unique_ptr<VL_DrawingView> view = DrawingViewCopy(DrawingEnvironment());
    EX_FlashExporter exporter;
    XRV_MoviePreview preview(
        m_previewBusy, m_mainWindow,
        [this](PL_FileSpec const& file, UT_String const* title) { ShowQuickTimePlayback(file, title); });
    preview.Run(exporter, 0, UT_String("swf"), frames, view.get(), true);
}

void XRVApplication::OnFileImportMovieClip()
{
    if (!m_workingDoc)
        return;
    // Two semicolons separate the entries, as Qt file dialogs expect; the translated "all files"
    // entry comes last.
    const UT_String filter = UT_String("Movie (*.mov);;MPEG (*.mpg);;AVI (*.avi);;") +
                             UT_LoadString(UT_String("IDS_IM_ALL_FILES"), "IM_Strings") + UT_String(" (*)");
    PL_FileSpec movies;
    movies.IFileSpec(PL_FileSpec::kMoviesFolder);
    const std::vector<PL_FileSpec> files =
        GUT_FileDialog::GetOpenFileName(false, movies, filter, nullptr, "MovieImport", UT_String());
    // No file chosen ends the command before anything is touched; otherwise only the first file is
    // imported.
    if (files.empty())
        return;
    MMX_MovieClipImportOptionDlg options(nullptr);
    // Any result other than 1, the value of QDialog::Accepted, leaves the project unchanged.
    if (options.Exec() != 1)
        return;
    const float alpha = XRV_MovieClipAlpha(options.IsAlphaOverrideEnabled(), options.GetAlpha());
    CAnimationSetObj* project = m_workingDoc->GetAnimationSet();
    CDopeSheetObj* scene = project->GetCurrentDopeSheet();
    if (!scene)
        return;
    // The import gets only a raw pointer to this window. Declared before the import, it is
    // destroyed after it, and it is freed on every way out, including an exception not caught
    // below.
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
        // The progress window is closed before the message appears. The text names the file and
        // gives the reason carried by the exception.
        UT_ErrorMessage(UT_FormatMessage(UT_LoadString(UT_String("IDS_IM_MOVIE_IMPORT_FAILED"), "IM_Strings"),
                                         files.front().GetDisplayName(), error.what()));
        return;
    }
    // Execute returns the command that takes the import back; null means there is nothing to undo,
    // and no undo entry is made.
    if (reverse)
        project->GetUndoRedoManager()->AddUndo(reverse,
                                               UT_LoadString("IDS_ZQV_IMPORT_MOVIECLIP_COMMAND_NAME"));
    progress->close();
}

void XRVApplication::OnUpdateAppExport(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(m_workingDoc && IterationHasScene());
}

void XRVApplication::OnUpdateSnapshotExport(GUT_CmdUI* cmd)
{
    // Unlike the movie, PDF and Flash exports, a snapshot needs only an open document, not a scene
    // in the iterator.
    cmd->SetEnabled(m_workingDoc != nullptr);
}

void XRVApplication::OnUpdatePdfDrawingExport(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(m_workingDoc && IterationHasScene());
}

void XRVApplication::OnUpdateQuickFlashExport(GUT_CmdUI* cmd)
{
    // Also disabled while a drawing tool is in use, a condition the other export commands do not
    // have.
    cmd->SetEnabled(m_workingDoc && IterationHasScene() && !CurrentDrawingToolInUse());
}

void XRVApplication::OnUpdateFileImportMovieClip(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(m_workingDoc != nullptr);
}
