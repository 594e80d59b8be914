#pragma once
// What every effect command does around its change: find its effect element
// in the project's current scene, take the element's effect when it is of
// the class the command needs, and announce the change on the project's hub.

#include "AS_DopeSheetUpdateData.h"
#include "AS_EffectLevel.h"
#include "AS_LevelIds.h"

class CAnimationSetObj;
class CFunctionBase;
class FX_Base;
class FX_ColorTransform;

namespace FX_CommandTarget {

// Null when the project has no current scene or the level is no effect element.
AS_EffectLevel* FindLevel(CAnimationSetObj* project, DopeSheetLevelId id);

template <class Effect> Effect* FindEffect(AS_EffectLevel* level)
{
    return level ? dynamic_cast<Effect*>(level->GetEffect()) : nullptr;
}

// Gives the function to the channel (0 to 7: the four multipliers, then the
// four offsets) through its update operation; a function the effect does
// not take (no effect, another kind, a channel above 7) is deleted.
void HandOver(FX_ColorTransform* effect, int channel, CFunctionBase* function);

// Observers are called with no sender; fields not given keep their defaults.
void Announce(CAnimationSetObj* project, AS_DopeSheetUpdateData::enNotifKind kind, int subject,
              AS_DopeSheetLevelObj* level = nullptr);

} // namespace FX_CommandTarget
