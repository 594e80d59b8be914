/*
 * Answers the playback range from one of two sources: the stored pair while the free range is on,
 * otherwise the range of the project's current scene, looked up again so that a change of scene
 * needs no notice here.
 */
#include "SPO_Settings.h"

#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"

SPO_Settings::SPO_Settings(CAnimationSetObj* project, AS_DopeSheetId scene)
    : m_project(project), m_scene(scene)
{
}

void SPO_Settings::SceneRange(int& first, int& last) const
{
    // Set before the lookup, so that a null project, scene or order never leaves the caller's old
    // values.
    first = -1;
    last = -1;
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (AS_SPCompositionOrder* order = scene ? scene->GetSPCompositionOrder() : nullptr)
        order->GetFrameRange(first, last);
}

int SPO_Settings::GetPlaybackStartFrame() const
{
    if (m_freeRange)
        return m_start;
    int first = 0;
    int last = 0;
    SceneRange(first, last);
    return first;
}

int SPO_Settings::GetPlaybackEndFrame() const
{
    if (m_freeRange)
        return m_end;
    int first = 0;
    int last = 0;
    SceneRange(first, last);
    return last;
}

void SPO_Settings::SetPlaybackFreeRange(bool on)
{
    m_freeRange = on;
    // Turning the free range on starts it from the frames that were answered just before. Ends
    // stored earlier are overwritten, so custom ends must be set after this call.
    SceneRange(m_start, m_end);
}
