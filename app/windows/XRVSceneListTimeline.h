#pragma once
// The scene manager's way to the timeline's rows: those of the application's
// timeline window while it has one.

#include "SQ_TimelineLink.h"

class XRVApplication;

class XRVSceneListTimeline : public SQ_TimelineLink
{
public:
    explicit XRVSceneListTimeline(const XRVApplication& application) : m_application(application) {}
    QObject* GetTimelineLayerList() const override;

private:
    const XRVApplication& m_application;
};
