/*
 * Ties the timeline's frame to the global cell position and its playback range to the bound
 * settings. Each setter updates the base class first, then writes to the shared object and
 * notifies its observers only if the value there differs. Changes made elsewhere arrive through
 * the two OnUpdate methods and run through the same setters, where that comparison ends the round
 * trip. ConnectToDataSet sets up the observing; without settings the range setters reach the base
 * class only.
 */
#include "TL_PallixTimeline.h"

#include "AS_CellIteratorObservable.h"
#include "SPO_SettingsMgr.h"

TL_PallixTimeline::TL_PallixTimeline(TL_SplitterWindowImplementation* splitter) : TL_Timeline(splitter)
{
    // This is the class's own list, not the private member of the same name in TL_Timeline.
    SetLayerList(&m_layers);
}

TL_PallixTimeline::~TL_PallixTimeline()
{
    // A timeline deleted while still bound leaves nothing registered.
    if (m_project)
        AS_GlobalCellIteratorObservable.RemoveObserver(this);
    if (m_settings)
        m_settings->RemoveObserver(this);
    // m_layers is destroyed before the base class destructors run, so the pointer to it is dropped
    // here.
    SetLayerList(nullptr);
}

void TL_PallixTimeline::ConnectToDataSet(CAnimationSetObj* project, AS_CellIteratorObservable* iterator,
                                         SPO_SettingsMgr* settings)
{
    // New settings are taken up only along with a change of project; the same project returns
    // before they are looked at.
    if (project == m_project)
        return;
    // Compares with the old m_project, so it must come before the assignment. Going from one
    // project to another keeps the single registration instead of adding a second.
    if (project && !m_project)
        AS_GlobalCellIteratorObservable.AddObserver(this);
    else if (!project)
        AS_GlobalCellIteratorObservable.RemoveObserver(this);
    m_project = project;
    SetVisible(project != nullptr);
    m_iterator = iterator;
    if (m_settings)
        m_settings->RemoveObserver(this);
    m_settings = settings;
    if (settings) {
        settings->AddObserver(this);
        // m_settings is already the new one and these values come from the shared objects, so the
        // setters find them equal and announce nothing.
        SetCurrentFrame(AS_GlobalCellIteratorObservable.GetCurrentFrame(), true);
        SetPlaybackFreeRange(settings->IsPlaybackFreeRange(), true);
        AdjustPlaybackRange(true);
    }
    SetLayerList(&m_layers);
    GetLayersView()->SetYScrollPosition(0, true);
    GetTracksView()->SetYScrollPosition(0, true);
    GetExtraTracksView()->SetYScrollPosition(0, true);
    Update();
}

// Needs bound settings: the callers return early when m_settings is null.
void TL_PallixTimeline::AnnounceSettings(int code)
{
    SPO_SettingsUpdateData data;
    data.code = code;
    m_settings->UpdateAllObserver(this, data);
}

void TL_PallixTimeline::SetPlaybackStartFrame(int frame, bool redraw)
{
    TL_Timeline::SetPlaybackStartFrame(frame, redraw);
    // If the settings hold 1 and frame is 5, they become 5 and observers are told; a call back
    // with 5 then stops here.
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
    // The first call holds back its redraw, so the new range is drawn at most once, with both ends
    // set.
    SetPlaybackStartFrame(m_settings->GetPlaybackStartFrame(), false);
    SetPlaybackEndFrame(m_settings->GetPlaybackEndFrame(), redraw);
}

void TL_PallixTimeline::SetCurrentFrame(int frame, bool redraw)
{
    TL_Timeline::SetCurrentFrame(frame, redraw);
    AS_CellIteratorObservable& position = AS_GlobalCellIteratorObservable;
    if (frame == position.GetCurrentFrame())
        return;
    // The position moves first, because the selection below is set from it.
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
}

void TL_PallixTimeline::OnUpdateCellIterator(const AS_CellIteratorObserverData& data)
{
    switch (data.kind) {
    case AS_CellIteratorObserverData::eFrameChanged:
    case AS_CellIteratorObserverData::ePositionOrSelectionChanged:
    case AS_CellIteratorObserverData::eBoundToNewDocument:
    case AS_CellIteratorObserverData::ePlaybackJump:
    case AS_CellIteratorObserverData::ePlaybackStopped:
        // The frame is read back from the global position, so SetCurrentFrame updates the base
        // class and returns before notifying again.
        SetCurrentFrame(AS_GlobalCellIteratorObservable.GetCurrentFrame(), false);
        break;
    default:
        break;
    }
}

void TL_PallixTimeline::OnUpdateSPSettings(const SPO_SettingsUpdateData& data)
{
    if (!m_settings)
        return;
    // The code only says what changed; the value is read from the settings.
    if (data.code == SPO_SettingsUpdateData::kPlaybackStartFrame)
        SetPlaybackStartFrame(m_settings->GetPlaybackStartFrame(), true);
    else if (data.code == SPO_SettingsUpdateData::kPlaybackEndFrame)
        SetPlaybackEndFrame(m_settings->GetPlaybackEndFrame(), true);
}
