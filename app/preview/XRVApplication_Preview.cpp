// The application's movie previews (the frames written to a temporary movie
// and played) and the hooks of interactive playback.

#include "XRVApplication.h"

#include "AS_CellIteratorObservable.h"
#include "AS_SceneExportIterator.h"
#include "CMainSceneView.h"
#include "DT_DrawingToolManager.h"
#include "EX_QuickTimeExporter.h"
#include "GUT_CmdUI.h"
#include "MMX_QuickTimePlaybackDlg.h"
#include "MMX_SoundPlayer.h"
#include "QT_Exception.h"
#include "QT_MovieErrors.h"
#include "SPO_SettingsMgr.h"
#include "SP_ScenePlanningToolManager.h"
#include "TL_PallixTimeline.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "VL_DrawingView.h"
#include "XRVDocument.h"
#include "XRVEditorEnvironment.h"
#include "XRV_MoviePreview.h"
#include "XRV_PlaybackPictures.h"

namespace {
// The four-character code of the movie format.
constexpr unsigned long kMovieFormat =
    (static_cast<unsigned long>('M') << 24) | (static_cast<unsigned long>('o') << 16) |
    (static_cast<unsigned long>('o') << 8) | static_cast<unsigned long>('V');
} // namespace

// The play commands end here. Export and playback both run inside this call, so the local exporter
// and preview live long enough; the busy flag is a member so that a second request made meanwhile
// finds it set.
void XRVApplication::PlayWithQuickTime(AS_SceneExportIterator const& frames)
{
    if (!m_workingDoc)
        return;
    XRVEditorEnvironment* drawing = DrawingEnvironment();
    // A missing environment or a view of another type gives null, which is passed on as it is.
    auto* view = drawing ? dynamic_cast<VL_DrawingView*>(drawing->m_viewGeometry) : nullptr;
    EX_QuickTimeExporter exporter;
    XRV_MoviePreview preview(
        m_previewBusy, m_mainWindow,
        [this](PL_FileSpec const& file, UT_String const* title) { ShowQuickTimePlayback(file, title); });
    // With false as the last argument ShowQuickTimePlayback gets a null title.
    preview.Run(exporter, kMovieFormat, UT_String("mov"), frames, view, false);
}

// Playback trouble ends here: a QuickTime error brings up a warning and anything else is
// swallowed, so the preview goes on to remove its temporary file as after a normal playback.
void XRVApplication::ShowQuickTimePlayback(PL_FileSpec const& file, UT_String const* title)
{
    try {
        MMX_QuickTimePlaybackDlg::DoPlayBack(file, true, true, title, m_mainWindow);
        // QuickTime can keep an error without the player throwing; thrown here, it takes the same
        // path as the player's own QT_Exception.
        if (const long error = GetMoviesStickyError())
            throw QT_Exception(error);
    } catch (QT_Exception const&) {
        // A sticky error stays until cleared and would be reported again after the next movie.
        ClearMoviesStickyError();
        UT_WarningMessage(UT_LoadString(UT_String("IDS_QUICKTIME_PLAYBACK_ERROR"), "MMX_Strings"));
    } catch (...) {
        // The player's own failures end the playback and nothing else.
    }
}

void XRVApplication::OnPlayMovie()
{
    if (!m_workingDoc)
        return;
    AS_SceneExportIterator frames;
    // Only the animation set is given; the other play commands choose their frames by the further
    // arguments.
    frames.InitIterator(m_workingDoc->GetAnimationSet());
    PlayWithQuickTime(frames);
}

void XRVApplication::OnDMPlaySceneAll()
{
    if (!m_workingDoc)
        return;
    AS_SceneExportIterator frames;
    // Differs from OnDMPlaySceneSelection only in the first number, -1 here and 0 there.
    frames.InitIterator(m_workingDoc->GetAnimationSet(), false, -1, -1);
    PlayWithQuickTime(frames);
}

void XRVApplication::OnDMPlaySceneSelection()
{
    if (!m_workingDoc)
        return;
    AS_SceneExportIterator frames;
    frames.InitIterator(m_workingDoc->GetAnimationSet(), false, 0, -1);
    PlayWithQuickTime(frames);
}

void XRVApplication::OnSPPlayScene()
{
    if (!m_workingDoc)
        return;
    SPO_SettingsMgr* settings = m_workingDoc->GetSettingsMgr();
    AS_SceneExportIterator frames;
    // The settings' frames are shifted by one for the iterator: 0 to 23 goes in as 1 to 24.
    frames.InitIterator(m_workingDoc->GetAnimationSet(), true, settings->GetPlaybackStartFrame() + 1,
                        settings->GetPlaybackEndFrame() + 1);
    PlayWithQuickTime(frames);
}

void XRVApplication::OnUpdatePlayMovie(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(m_workingDoc != nullptr);
}

void XRVApplication::OnUpdateDMPlaySceneAll(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(m_workingDoc != nullptr);
}

void XRVApplication::OnUpdateDMPlaySceneSelection(GUT_CmdUI* cmd)
{
    // Tested left to right: without a document the selection is not asked for at all.
    cmd->SetEnabled(m_workingDoc && AS_GlobalCellIteratorObservable.GetSPCompositionOrder() &&
                    !AS_GlobalCellIteratorObservable.IsEmptySelection());
}

void XRVApplication::OnUpdateSPPlayScene(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(m_workingDoc != nullptr);
}

// The drawing editor's and camera editor's tool managers stop taking input
// while playback runs.
void XRVApplication::SetInteractivePlaybackRunning(bool running)
{
    // Without a document neither the flag nor the tools change.
    if (!m_workingDoc)
        return;
    // Set before the calls below, so whatever they reach already finds the new state.
    m_interactivePlaybackRunning = running;
    UpdateTimelineTitle();
    if (m_timeline) {
        if (running)
            m_timeline->OnPlayForward();
        else
            m_timeline->OnStopPlayback();
    }
    DT_DrawingToolManager* drawing = GetDrawingToolManager();
    XRVEditorEnvironment* camera = CameraEnvironment();
    // Either the camera environment or its manager may be missing; scene is then null and passed
    // over below.
    SP_ScenePlanningToolManager* scene = camera ? camera->m_scenePlanningToolManager.get() : nullptr;
    if (running) {
        if (drawing)
            drawing->OnInteractivePlaybackStart();
        if (scene)
            scene->OnInteractivePlaybackStart();
    } else {
        if (drawing)
            drawing->OnInteractivePlaybackStop();
        if (scene)
            scene->OnInteractivePlaybackStop();
    }
}

void XRVApplication::OnInteractivePlaybackStart()
{
    SetInteractivePlaybackRunning(true);
}

void XRVApplication::OnInteractivePlaybackStop()
{
    SetInteractivePlaybackRunning(false);
}

double XRVApplication::GetPlaybackSoundTime() const
{
    MMX_SoundPlayer const* player = m_timeline ? m_timeline->GetPlaybackPlayer() : nullptr;
    // -1.0 means there is no player, since 0.0 can be a real time at the start of the sound.
    return player ? player->GetCurrentPlayTime() : -1.0;
}

XRV_PlaybackFrames* XRVApplication::GetPlaybackFrames() const
{
    XRVEditorEnvironment* camera = CameraEnvironment();
    // A missing view or one of another type gives null, and the caller then gets no pictures.
    auto* view = camera ? dynamic_cast<CMainSceneView*>(camera->m_canvasView) : nullptr;
    return view ? view->GetPictures() : nullptr;
}
