/*
 * Turns the preview commands into movies: each Play command sets up an iterator for its frames and
 * passes it to PlayWithQuickTime, which picks the exporter and view and goes through PreviewMovie
 * to XRV_MoviePreview. That writes the temporary file and, once the export succeeds, calls back
 * ShowQuickTimePlayback before the command returns. They share m_busy, which keeps a second
 * preview from starting inside the first. The Update methods set whether the commands are enabled.
 */
#include "XRV_PreviewCommands.h"

#include "AS_CellIteratorObservable.h"
#include "AS_SceneExportIterator.h"
#include "EX_QuickTimeExporter.h"
#include "GUT_CmdUI.h"
#include "MMX_QuickTimePlaybackDlg.h"
#include "QT_Exception.h"
#include "QT_MovieErrors.h"
#include "SPO_SettingsMgr.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "VL_DrawingView.h"
#include "XRVApplication.h"
#include "XRVDocument.h"
#include "XRVEditorEnvironment.h"
#include "XRV_MoviePreview.h"

namespace {
// The four-character code of the movie format.
constexpr unsigned long kMovieFormat =
    (static_cast<unsigned long>('M') << 24) | (static_cast<unsigned long>('o') << 16) |
    (static_cast<unsigned long>('o') << 8) | static_cast<unsigned long>('V');
} // namespace

void XRV_PreviewCommands::PlayWithQuickTime(AS_SceneExportIterator const& frames)
{
    if (!m_application.GetWorkingDoc())
        return;
    XRVEditorEnvironment* drawing = m_application.GetEditorEnvironment(0);
    // The view may be null here and still goes on to the exporter.
    auto* view = drawing ? dynamic_cast<VL_DrawingView*>(drawing->m_viewGeometry) : nullptr;
    EX_QuickTimeExporter exporter;
    PreviewMovie(exporter, kMovieFormat, UT_String("mov"), frames, view, false);
}

// Takes the exporter, format and title choice from the caller and does not test for a document;
// PlayWithQuickTime does that before it calls.
void XRV_PreviewCommands::PreviewMovie(EX_ExporterBase& exporter, unsigned long format,
                                       UT_String const& extension, AS_SceneExportIterator const& frames,
                                       VL_DrawingView* view, bool withTitle)
{
    XRV_MoviePreview preview(
        m_busy, m_application.GetMainWindow(),
        [this](PL_FileSpec const& file, UT_String const* title) { ShowQuickTimePlayback(file, title); });
    preview.Run(exporter, format, extension, frames, view, withTitle);
}

void XRV_PreviewCommands::ShowQuickTimePlayback(PL_FileSpec const& file, UT_String const* title)
{
    try {
        MMX_QuickTimePlaybackDlg::DoPlayBack(file, true, true, title, m_application.GetMainWindow());
        // Picks up an error QuickTime kept although the player returned normally, and sends it to
        // the handler below.
        if (const long error = GetMoviesStickyError())
            throw QT_Exception(error);
    } catch (QT_Exception const&) {
        // Cleared so that the next playback's check does not find this error again.
        ClearMoviesStickyError();
        UT_WarningMessage(UT_LoadString(UT_String("IDS_QUICKTIME_PLAYBACK_ERROR"), "MMX_Strings"));
    } catch (...) {
        // The player's own failures end the playback and nothing else.
    }
}

void XRV_PreviewCommands::PlayMovie()
{
    XRVDocument* document = m_application.GetWorkingDoc();
    if (!document)
        return;
    AS_SceneExportIterator frames;
    frames.InitIterator(document->GetAnimationSet());
    PlayWithQuickTime(frames);
}

void XRV_PreviewCommands::PlayScene()
{
    XRVDocument* document = m_application.GetWorkingDoc();
    if (!document)
        return;
    AS_SceneExportIterator frames;
    // PlaySelection makes the same call with 0 in place of the first -1.
    frames.InitIterator(document->GetAnimationSet(), false, -1, -1);
    PlayWithQuickTime(frames);
}

void XRV_PreviewCommands::PlaySelection()
{
    XRVDocument* document = m_application.GetWorkingDoc();
    if (!document)
        return;
    AS_SceneExportIterator frames;
    frames.InitIterator(document->GetAnimationSet(), false, 0, -1);
    PlayWithQuickTime(frames);
}

void XRV_PreviewCommands::PlayRange()
{
    XRVDocument* document = m_application.GetWorkingDoc();
    if (!document)
        return;
    SPO_SettingsMgr* settings = document->GetSettingsMgr();
    AS_SceneExportIterator frames;
    // Both ends move up by one on the way to the iterator: a playback range of 4 to 9 is passed as
    // 5 to 10.
    frames.InitIterator(document->GetAnimationSet(), true, settings->GetPlaybackStartFrame() + 1,
                        settings->GetPlaybackEndFrame() + 1);
    PlayWithQuickTime(frames);
}

void XRV_PreviewCommands::UpdateDocumentCommand(GUT_CmdUI* cmd) const
{
    cmd->SetEnabled(m_application.GetWorkingDoc() != nullptr);
}

void XRV_PreviewCommands::UpdatePlaySelection(GUT_CmdUI* cmd) const
{
    // The selection is looked at last, only once there is a document and a composition order.
    cmd->SetEnabled(m_application.GetWorkingDoc() &&
                    AS_GlobalCellIteratorObservable.GetSPCompositionOrder() &&
                    !AS_GlobalCellIteratorObservable.IsEmptySelection());
}
