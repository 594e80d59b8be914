/*
 * Looks the layer list up through the application at each call; null while there is no timeline.
 */
#include "XRVSceneListTimeline.h"

#include "TL_PallixLayerList.h"
#include "TL_PallixTimeline.h"
#include "XRVApplication.h"

QObject* XRVSceneListTimeline::GetTimelineLayerList() const
{
    TL_PallixTimeline* timeline = m_application.GetTimeline();
    return timeline ? dynamic_cast<QObject*>(timeline->GetLayerList()) : nullptr;
}
