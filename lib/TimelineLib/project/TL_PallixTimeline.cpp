/*
 * Binds a timeline to one project by registering with three sources of change: the global cell
 * iterator, the project's dope sheet hub and the settings manager. Incoming notices end in the
 * same overridden setters the panes use, and each setter writes outward only when the shared value
 * differs, which ends the circle between them. Scene notices also decide how far the row list is
 * rebuilt. Sound follows the same frames: OnPlayForward prepares a track, the next FrameChange
 * starts it and later ones steer it, while a separate scrub player serves the dragged marker.
 * ConnectToDataSet has to come first, since the setters skip the settings without it.
 */
#include "TL_PallixTimeline.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_SoundCol.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DD_DragBitmapLevelDescriptor.h"
#include "DD_DragCameraLevelDescriptor.h"
#include "DD_DragEffectLevelDescriptor.h"
#include "DD_DragImageFileDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragMediaLinkLevelDescriptor.h"
#include "DD_DragMovieFileDescriptor.h"
#include "DD_DragParamGroupLevelDescriptor.h"
#include "DD_DragPegLevelDescriptor.h"
#include "DD_DragSoundFileDescriptor.h"
#include "DD_DragSoundLevelDescriptor.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "MMX_SoundMixer.h"
#include "MMX_SoundOutput.h"
#include "MMX_SoundPlayer.h"
#include "MMX_SoundTrackExporter.h"
#include "SPO_SettingsMgr.h"
#include "TL_DDDragObject.h"

#include <algorithm>

TL_PallixTimeline::TL_PallixTimeline(TL_SplitterWindowImplementation* splitter) : TL_Timeline(splitter)
{
    // What the three panes take when dropped on them.
    TL_DDDragObjectTypes types;
    // Each pointer is dereferenced here, so the drag types must exist before a timeline is
    // constructed.
    for (const DD_DragObjectType* type :
         {DD_DragBitmapLevelDescriptor::s_pObjectType, DD_DragVectorLevelDescriptor::s_pObjectType,
          DD_DragCameraLevelDescriptor::s_pObjectType, DD_DragPegLevelDescriptor::s_pObjectType,
          DD_DragEffectLevelDescriptor::s_pObjectType, DD_DragParamGroupLevelDescriptor::s_pObjectType,
          DD_DragSoundLevelDescriptor::s_pObjectType, DD_DragMediaLinkLevelDescriptor::s_pObjectType,
          DD_DragTemplateFileDescriptor::s_pObjectType, DD_DragSoundFileDescriptor::s_pObjectType,
          DD_DragImageFileDescriptor::s_pObjectType, DD_DragMovieFileDescriptor::s_pObjectType,
          DD_DragLevelDescriptorList::s_pObjectType})
        types.AddObjectType(*type);
    // A pane without an implementation is passed over and accepts no drops of these types.
    for (TL_BasicWindow* view :
         std::initializer_list<TL_BasicWindow*>{GetLayersView(), GetTracksView(), GetExtraTracksView()})
        if (view->GetImplementation())
            view->SetDragObjectTypes(types);
    m_layers.SetViews(GetLayersView(), GetTracksView());
    SetLayerList(&m_layers);
}

// Undoes the registrations of ConnectToDataSet, then frees the sound objects and finally detaches
// the row list.
TL_PallixTimeline::~TL_PallixTimeline()
{
    // A timeline deleted while still bound leaves nothing registered.
    if (m_project) {
        AS_GlobalCellIteratorObservable.RemoveObserver(this);
        if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
            hub->RemoveObserver(this);
    }
    if (m_settings)
        m_settings->RemoveObserver(this);
    DropPlaybackSound();
    delete m_scrubPlayer;
    // m_layers is destroyed after this body but before the TL_Timeline base, so the base must not
    // keep a pointer to it.
    SetLayerList(nullptr);
}

void TL_PallixTimeline::ConnectToDataSet(CAnimationSetObj* project, AS_CellIteratorObservable* iterator,
                                         SPO_SettingsMgr* settings)
{
    // With the same project again, a different iterator or settings manager is not taken over
    // either. To exchange those, unbind with null first.
    if (project == m_project)
        return;
    // The sound gathered from the project left behind is not this one's.
    DropPlaybackSound();
    // No rebuild yet: m_project still names the old project, and a new player would gather sound
    // too early. StartDragCurrentFrame builds one when it is needed.
    InvalidateScrubPlayer(false);
    if (m_project) {
        // The old hub is reachable only through m_project, so this has to happen before the
        // pointer is replaced.
        AS_GlobalCellIteratorObservable.RemoveObserver(this);
        if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
            hub->RemoveObserver(this);
    }
    if (project) {
        AS_GlobalCellIteratorObservable.AddObserver(this);
        if (AS_DopeSheetNotifProxy* hub = project->GetDopeSheetNotifProxy())
            hub->AddObserver(this);
    }
    m_project = project;
    SetVisible(project != nullptr);
    m_iterator = iterator;
    if (m_settings)
        m_settings->RemoveObserver(this);
    // Stored before the setters below run, because they compare with m_settings. Given its own
    // values back, each finds no difference and announces nothing.
    m_settings = settings;
    if (settings) {
        settings->AddObserver(this);
        // The frame comes from the shared position itself. With the position at 12, the base
        // timeline moves to 12, the comparison finds 12 equal to 12, and no observer is told.
        SetCurrentFrame(AS_GlobalCellIteratorObservable.GetCurrentFrame(), true);
        SetPlaybackFreeRange(settings->IsPlaybackFreeRange(), true);
        AdjustPlaybackRange(true);
    }
    m_layers.ConnectToDataSet(project, iterator, settings);
    SetLayerList(&m_layers);
    ScrollToTop();
    Update();
}

void TL_PallixTimeline::ScrollToTop()
{
    GetLayersView()->SetYScrollPosition(0, true);
    GetTracksView()->SetYScrollPosition(0, true);
    GetExtraTracksView()->SetYScrollPosition(0, true);
}

// Sorts a change by subject and kind into three outcomes: a short path that leaves the rows alone,
// a reset of rows, selection and solo mode, or an immediate row update. The scrub player and the
// frame marker are brought up to date afterwards on either path.
void TL_PallixTimeline::OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data)
{
    using Data = AS_DopeSheetUpdateData;
    // The notice ahead of a scene switch is ignored; eCurrentDopeSheetChanged does the work once
    // the switch has happened.
    if (data.kind == Data::eBeforeCurrentDopeSheetChanged)
        return;
    m_layers.OnUpdateDopeSheet(data);
    if (!GetTracksView()->IsPlaybackRangeFree())
        AdjustPlaybackRange(true);
    // The first flag is passed to the rows' Update, and for a scene change its being false also
    // resets selection and solo mode. The second asks for the rows to be rebuilt at once.
    bool restore = false;
    bool now = false;
    switch (data.subject) {
    case Data::eSceneSubject:
        if (data.kind == Data::eCurrentDopeSheetChanged) {
            now = true;
        } else if (data.kind == Data::eDopeSheetAboutToBeDeleted) {
            CDopeSheetObj* current = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
            // Losing a scene that is not the current one leaves the selection alone; losing the
            // current one resets it.
            restore = data.scene != current;
        } else {
            restore = true;
            now = data.kind == Data::eDopeSheetDeleted;
        }
        break;
    case Data::eLevelSubject:
        restore = data.kind == Data::eLevelRemoved;
        break;
    case Data::eDrawingSubject:
    case Data::eCompositionOrderSubject:
    case Data::eScenePlanningSubject:
    case Data::eProjectSettingsSubject:
    case Data::ePreferencesSubject:
    case Data::eEffectSubject:
        restore = true;
        break;
    case Data::eTimingSubject:
        restore = data.kind == Data::eCellNoteChanged;
        break;
    default:
        break;
    }
    // Changes that touch no row: at most a repaint.
    const bool shortPath =
        data.kind == Data::eLevelsRemoved ||
        (data.subject == Data::eScenePlanningSubject &&
         (data.kind == Data::eCameraFOVChanged || data.kind == Data::eMotionPointChanged ||
          data.kind == Data::ePegUpdated)) ||
        (data.subject == Data::eEffectSubject && data.kind == Data::eColorTransformChanged);
    // Of the short-path changes only a moved motion point repaints. The removal notice for several
    // levels, eLevelsRemoved, lands here whatever its subject, unlike eLevelRemoved for one level.
    if (shortPath) {
        if (data.subject == Data::eScenePlanningSubject && data.kind == Data::eMotionPointChanged)
            Update();
    } else {
        // Reached when another scene becomes current or the current one is about to be deleted:
        // selection and solo mode refer to rows that no longer apply.
        if (data.subject == Data::eSceneSubject && !restore) {
            m_layers.ClearInternalLayers();
            m_layers.SetSelection(TL_Selection());
            m_layers.SetSoloMode(false);
            m_layers.MarkForUpdate(false);
        }
        if (now) {
            m_layers.ClearInternalLayers();
            m_layers.Update(restore);
        }
        if (data.subject == Data::eLevelSubject &&
            (data.kind == Data::eLevelRemoved || data.kind == Data::eLevelsAdded ||
             data.kind == Data::eLevelCreated))
            m_layers.Update(restore);
        SetLayerList(&m_layers);
        if (data.kind == Data::eDopeSheetAboutToBeDeleted || data.kind == Data::eDopeSheetDeleted ||
            data.kind == Data::eCurrentDopeSheetChanged)
            ScrollToTop();
        Update();
    }
    // The clips heard while scrubbing follow the scene, its levels, their
    // timing and the project's settings.
    const bool soundChanged = data.subject == Data::eSceneSubject ||
                              data.subject == Data::eProjectSettingsSubject ||
                              (data.subject == Data::eLevelSubject &&
                               (data.kind == Data::eLevelRemoved || data.kind == Data::eLevelShownOrHidden ||
                                data.kind == Data::eLevelsAdded || data.kind == Data::eLevelCreated)) ||
                              (data.subject == Data::eTimingSubject &&
                               (data.kind == Data::eTimingChanged || data.kind == Data::eCellsRemoved));
    // The scrub player holds the clips gathered when it was built, so it is replaced here;
    // otherwise a drag would play the earlier sound.
    if (soundChanged)
        InvalidateScrubPlayer(true);
    SetCurrentFrame(AS_GlobalCellIteratorObservable.GetCurrentFrame(), false);
}

// Runs a made-up "current scene changed" notice through the normal handler, so the switch resets
// rows, selection, solo mode and scrolling exactly as a real scene change does. The row list
// learns of the mode itself only after that.
void TL_PallixTimeline::OnSceneModeSwitch()
{
    m_sceneMode = true;
    AS_DopeSheetUpdateData data;
    data.scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    data.kind = AS_DopeSheetUpdateData::eCurrentDopeSheetChanged;
    data.subject = AS_DopeSheetUpdateData::eSceneSubject;
    OnUpdateDopeSheetObj(data);
    m_layers.OnSceneModeSwitch();
}

// Requires a bound settings manager; the three setters that call this return early without one.
// The timeline passes itself along as the sender.
void TL_PallixTimeline::AnnounceSettings(int code)
{
    SPO_SettingsUpdateData data;
    data.code = code;
    m_settings->UpdateAllObserver(this, data);
}

// The base takes the frame in any case; the settings are written only if they differ. Moving the
// start from 1 to 5 stores 5 and announces it, and a notice coming back through OnUpdateSPSettings
// then compares 5 with 5 and stops.
void TL_PallixTimeline::SetPlaybackStartFrame(int frame, bool redraw)
{
    TL_Timeline::SetPlaybackStartFrame(frame, redraw);
    if (!m_settings || m_settings->GetPlaybackStartFrame() == frame)
        return;
    m_settings->SetPlaybackStartFrame(frame);
    AnnounceSettings(SPO_SettingsUpdateData::kPlaybackStartFrame);
}

void TL_PallixTimeline::SetPlaybackEndFrame(int frame, bool redraw)
{
    TL_Timeline::SetPlaybackEndFrame(frame, redraw);
    if (!m_settings || m_settings->GetPlaybackEndFrame() == frame)
        return;
    m_settings->SetPlaybackEndFrame(frame);
    AnnounceSettings(SPO_SettingsUpdateData::kPlaybackEndFrame);
}

void TL_PallixTimeline::SetPlaybackFreeRange(bool free, bool redraw)
{
    TL_Timeline::SetPlaybackFreeRange(free, redraw);
    if (!m_settings || m_settings->IsPlaybackFreeRange() == free)
        return;
    m_settings->SetPlaybackFreeRange(free);
    AnnounceSettings(SPO_SettingsUpdateData::kPlaybackFreeRange);
}

void TL_PallixTimeline::AdjustPlaybackRange(bool redraw)
{
    if (!m_settings)
        return;
    // The first call leaves the redraw to the second, so both limits change with a single repaint.
    // The values come from the settings, so neither call announces anything.
    SetPlaybackStartFrame(m_settings->GetPlaybackStartFrame(), false);
    SetPlaybackEndFrame(m_settings->GetPlaybackEndFrame(), redraw);
}

// Moves the marker and, if the shared position stands elsewhere, moves that too and tells its
// observers. A call made with the position's own frame therefore touches the base timeline only
// and does not reach FrameChange.
void TL_PallixTimeline::SetCurrentFrame(int frame, bool redraw)
{
    TL_Timeline::SetCurrentFrame(frame, redraw);
    AS_CellIteratorObservable& position = AS_GlobalCellIteratorObservable;
    if (frame == position.GetCurrentFrame())
        return;
    // Stored before observers are told, so they read the new frame, and a nested call back into
    // this method returns at the comparison.
    position.SetCurrentFrame(frame);
    AS_CellIteratorObserverData data;
    // Whole levels stay selected; a selection of cells moves with the frame.
    if (position.IsWholeLevels()) {
        data.kind = AS_CellIteratorObserverData::eFrameChanged;
    } else {
        position.SetSelectionToCurrentPos();
        data.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    }
    data.value = -1;
    position.UpdateAllObserver(this, data);
    FrameChange();
}

void TL_PallixTimeline::OnUpdateCellIterator(const AS_CellIteratorObserverData& data)
{
    // The rows' own announcement of their selection: only the frame follows.
    if (m_layers.IsNotifyingCellIterator()) {
        SetCurrentFrame(AS_GlobalCellIteratorObservable.GetCurrentFrame(), false);
        return;
    }
    switch (data.kind) {
    case AS_CellIteratorObserverData::eFrameChanged:
    case AS_CellIteratorObserverData::ePositionOrSelectionChanged:
    case AS_CellIteratorObserverData::eBoundToNewDocument:
    case AS_CellIteratorObserverData::ePlaybackJump:
    case AS_CellIteratorObserverData::ePlaybackStopped:
    // The marker follows the frames as they play.
    case AS_CellIteratorObserverData::ePlaybackTick:
        SetCurrentFrame(AS_GlobalCellIteratorObservable.GetCurrentFrame(), false);
        // Needed as a separate call: the marker was just set to the position's own frame, so
        // SetCurrentFrame returned before its own FrameChange. Without this line playback ticks
        // would neither start nor steer the sound.
        FrameChange();
        break;
    default:
        break;
    }
}

void TL_PallixTimeline::OnUpdateSPSettings(const SPO_SettingsUpdateData& data)
{
    if (!m_settings)
        return;
    if (data.code == SPO_SettingsUpdateData::kPlaybackStartFrame)
        SetPlaybackStartFrame(m_settings->GetPlaybackStartFrame(), true);
    else if (data.code == SPO_SettingsUpdateData::kPlaybackEndFrame)
        SetPlaybackEndFrame(m_settings->GetPlaybackEndFrame(), true);
}

// The program-wide project takes precedence over the bound one. Zero stands for no project, and
// the callers that prepare sound treat zero or less as a reason to stay silent.
float TL_PallixTimeline::GetFrameRate() const
{
    const CAnimationSetObj* project = CAnimationSetObj::s_pAS ? CAnimationSetObj::s_pAS : m_project;
    return project ? static_cast<float>(project->GetFrameRate()) : 0.0f;
}

bool TL_PallixTimeline::CollectSceneSound(AS_SoundCol& sounds) const
{
    // Iterates on a copy, so gathering the clips does not move the program's current position.
    AS_CellIterator copy(AS_GlobalCellIteratorObservable);
    if (!copy.BeginVisibleFullIteration(true))
        return false;
    MMX_SoundTrackExporter::BuildSoundTrackForOneScene(copy, 0, sounds);
    return !sounds.empty();
}

MMX_SoundPlayer* TL_PallixTimeline::NewPlayer(MMX_SoundDataIteratorInterface* iterator) const
{
    return m_outputFactory ? MMX_SoundPlayer::CreateSoundPlayer(iterator, m_outputFactory())
                           : MMX_SoundPlayer::CreateSoundPlayer(iterator);
}

// Ownership depends on the state: a track alone is waiting for its player and is deleted here,
// while a track beside a player belongs to that player. Deleting both would free the track twice.
// Everything is cleared, so repeated calls do no harm.
void TL_PallixTimeline::DropPlaybackSound()
{
    // A prepared source no player took is ours to delete.
    if (m_playbackPlayer)
        delete m_playbackPlayer;
    else
        delete m_frameTrack;
    m_playbackPlayer = nullptr;
    m_frameTrack = nullptr;
    m_playStartPending = false;
}

// Only prepares the sound; no player exists until FrameChange sees the first frame. m_playing
// becomes true even when the sound is off, the rate is zero or the scene has no clips.
void TL_PallixTimeline::OnPlayForward()
{
    m_playing = true;
    // What an earlier playback left must not sound in this one.
    DropPlaybackSound();
    const float rate = GetFrameRate();
    if (!m_soundPlayback || rate <= 0.0f)
        return;
    try {
        AS_SoundCol sounds;
        if (!CollectSceneSound(sounds))
            return;
        m_frameTrack = new MMX_FrameTrackDataIterator(MMX_SoundPlayer::kRate, 16, 2, static_cast<int>(rate));
        m_frameTrack->AddBuffers(sounds);
        // Set last, so a failure while adding clips leaves no start pending; the handler then
        // deletes the half-filled track.
        m_playStartPending = true;
    } catch (...) {
        // Playback runs without sound.
        DropPlaybackSound();
    }
}

void TL_PallixTimeline::OnStopPlayback()
{
    m_playing = false;
    DropPlaybackSound();
}

// Tries three cases in order: a pending start, a running playback, then a dragged marker. Playback
// sound thus takes precedence over scrubbing.
void TL_PallixTimeline::FrameChange()
{
    const int frame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    if (m_playStartPending) {
        // Cleared before the attempt, so a failed start is not tried again on each following
        // frame.
        m_playStartPending = false;
        MMX_FrameTrackDataIterator* track = m_frameTrack;
        try {
            // The player owns the source from here, also when this throws.
            m_frameTrack = nullptr;
            m_playbackPlayer = NewPlayer(track);
            // Kept from here as a plain view of the player's track, for steering it by frame.
            m_frameTrack = track;
            // A negative frame counts as 0, since the conversion to unsigned would turn -1 into a
            // huge number. The frame is set before Play so that sound begins at the frame shown.
            track->TriggerFrame(static_cast<unsigned long>(std::max(frame, 0)));
            m_playbackPlayer->Play();
        } catch (...) {
            // Frees the track along with the player. If creating the player threw, the pointer is
            // still null and the delete does nothing.
            delete m_playbackPlayer;
            m_playbackPlayer = nullptr;
            m_frameTrack = nullptr;
        }
    } else if (m_playbackPlayer) {
        m_frameTrack->TriggerFrame(static_cast<unsigned long>(std::max(frame, 0)));
    } else if (m_scrubPlayer && m_draggingCurrentFrame) {
        m_scrubPlayer->DoFrameMode(frame, GetFrameRate());
    }
}

// Builds the scrub player on demand and keeps an existing one. Both sound toggles must be on and
// the rate positive.
void TL_PallixTimeline::UpdateScrubPlayer()
{
    const float rate = GetFrameRate();
    if (m_scrubPlayer || !m_soundPlayback || !m_soundScrubbing || rate <= 0.0f)
        return;
    try {
        AS_SoundCol sounds;
        if (!CollectSceneSound(sounds))
            return;
        auto* track =
            new MMX_SoundTrackDataIterator(true, MMX_SoundPlayer::kRate, 16, 2, static_cast<int>(rate));
        // Until NewPlayer is called the track belongs to this method, so a failure here deletes
        // it. NewPlayer stands outside this inner block because it takes the track even when it
        // throws, and a delete would then come twice.
        try {
            track->AddBuffers(sounds);
        } catch (...) {
            delete track;
            throw;
        }
        m_scrubPlayer = NewPlayer(track);
    } catch (...) {
        // Scrubbing stays silent.
        m_scrubPlayer = nullptr;
    }
}

void TL_PallixTimeline::InvalidateScrubPlayer(bool rebuild)
{
    delete m_scrubPlayer;
    m_scrubPlayer = nullptr;
    if (rebuild)
        UpdateScrubPlayer();
}

void TL_PallixTimeline::StartDragCurrentFrame()
{
    if (!m_soundPlayback || !m_soundScrubbing)
        return;
    UpdateScrubPlayer();
    if (!m_scrubPlayer)
        return;
    // Set only once a player exists, so FrameChange scrubs only during a drag that can sound.
    m_draggingCurrentFrame = true;
    m_scrubPlayer->StartFrameMode();
    // Plays the frame under the marker at once, before the drag has moved it.
    m_scrubPlayer->DoFrameMode(AS_GlobalCellIteratorObservable.GetCurrentFrame(), GetFrameRate());
}

// The player itself is kept for the next drag.
void TL_PallixTimeline::StopDragCurrentFrame()
{
    m_draggingCurrentFrame = false;
    if (m_scrubPlayer)
        m_scrubPlayer->StopFrameMode();
}
