#pragma once
// The effect re-timing the timeline asks for, made by the effect commands.

#include "TL_EffectTimingLink.h"

class XRVEffectTiming : public TL_EffectTimingLink
{
public:
    std::unique_ptr<UT_Command> MakeEffectTiming(CAnimationSetObj* project, DopeSheetLevelId element,
                                                 double firstFrame, int range, int functionDuration,
                                                 const AS_DopeSheetId& scene) const override;
};
