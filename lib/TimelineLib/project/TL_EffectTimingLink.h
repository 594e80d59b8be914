#pragma once
// Re-timing an effect row is a command of the effect interface library,
// made by whoever installs a maker of those commands through
// UT_Link<TL_EffectTimingLink>: the program its effect commands, the tests a
// recorder. Without one, effect rows keep their timing.

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"
#include "UT_Link.h"

#include <memory>

class CAnimationSetObj;
class UT_Command;

class TL_EffectTimingLink
{
public:
    virtual ~TL_EffectTimingLink() { UT_Link<TL_EffectTimingLink>::Withdraw(this); }

    // A command giving the effect element its first frame, its range of
    // frames and the duration of its functions (re-timed to it), or null.
    virtual std::unique_ptr<UT_Command> MakeEffectTiming(CAnimationSetObj* project, DopeSheetLevelId element,
                                                         double firstFrame, int range, int functionDuration,
                                                         const AS_DopeSheetId& scene) const = 0;
};
