#pragma once
// The command handler of the timeline menus; it knows the timeline it serves.

#include "TL_CommandHandlerQT.h"

class CDopeSheetObj;
class TL_PallixTimeline;

class TL_TimelineCommandQT : public TL_CommandHandlerQT
{
    Q_OBJECT
public:
    TL_TimelineCommandQT() { setObjectName(QStringLiteral("TimelineCommand")); }

    void SetTimeline(TL_PallixTimeline* timeline) { m_timeline = timeline; }
    TL_PallixTimeline* GetTimeline() const { return m_timeline; }
    // The scene comes from the timeline's own data set.
    void SetDopeSheet(CDopeSheetObj*) {}

private:
    TL_PallixTimeline* m_timeline = nullptr;
};
