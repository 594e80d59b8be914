// The hooks of interactive playback: the editors' tools pause while it runs,
// and the playback clock and pictures come from the timeline and the camera
// editor.

#include "XRVApplication.h"

#include "CMainSceneView.h"
#include "DT_DrawingToolManager.h"
#include "MMX_SoundPlayer.h"
#include "SP_ScenePlanningToolManager.h"
#include "TL_PallixTimeline.h"
#include "XRVEditorEnvironment.h"
#include "XRV_PlaybackPictures.h"

// The drawing editor's and camera editor's tool managers stop taking input
// while playback runs.
void XRVApplication::SetInteractivePlaybackRunning(bool running)
{
    if (!m_workingDoc)
        return;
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
    return player ? player->GetCurrentPlayTime() : -1.0;
}

XRV_PlaybackFrames* XRVApplication::GetPlaybackFrames() const
{
    XRVEditorEnvironment* camera = CameraEnvironment();
    auto* view = camera ? dynamic_cast<CMainSceneView*>(camera->m_canvasView) : nullptr;
    return view ? view->GetPictures() : nullptr;
}
