#pragma once
// How the scene manager reaches the program's timeline: the timeline's row
// list, a QObject with the slot Update(), rebuilt shortly after the current
// scene changes. The application installs it (UT_Link).

#include "UT_Link.h"

class QObject;

class SQ_TimelineLink
{
public:
    virtual ~SQ_TimelineLink() { UT_Link<SQ_TimelineLink>::Withdraw(this); }
    // The row list of the timeline window, or null without one.
    virtual QObject* GetTimelineLayerList() const = 0;
};
