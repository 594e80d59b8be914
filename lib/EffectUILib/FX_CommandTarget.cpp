/*
 * Holds the steps that commands share around a change: looking up the element, passing a function
 * to a colour channel and telling the observers. A missing project or effect ends in a null result
 * or in no change, so callers need to test only what they get back.
 */
#include "FX_CommandTarget.h"

#include "AS_DopeSheetNotifProxy.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CInterpolation.h"
#include "FX_ColorTransform.h"

namespace FX_CommandTarget {

AS_EffectLevel* FindLevel(CAnimationSetObj* project, DopeSheetLevelId id)
{
    if (!project || !project->GetCurrentDopeSheet())
        return nullptr;
    // Only the current scene is searched, so the element's scene has to be current when the
    // command runs.
    return dynamic_cast<AS_EffectLevel*>(project->GetCurrentDopeSheet()->GetLevelPtr(id));
}

void HandOver(FX_ColorTransform* effect, int channel, CFunctionBase* function)
{
    // A null function fails the cast too, and deleting null does nothing.
    if (!effect || !dynamic_cast<CInterpolation*>(function)) {
        delete function;
        return;
    }
    switch (channel) {
    case 0:
        effect->UpdateRedMultiplicative(function);
        break;
    case 1:
        effect->UpdateGreenMultiplicative(function);
        break;
    case 2:
        effect->UpdateBlueMultiplicative(function);
        break;
    case 3:
        effect->UpdateAlphaMultiplicative(function);
        break;
    case 4:
        effect->UpdateRedAdditive(function);
        break;
    case 5:
        effect->UpdateGreenAdditive(function);
        break;
    case 6:
        effect->UpdateBlueAdditive(function);
        break;
    case 7:
        effect->UpdateAlphaAdditive(function);
        break;
    default:
        delete function;
        break;
    }
}

void Announce(CAnimationSetObj* project, AS_DopeSheetUpdateData::enNotifKind kind, int subject,
              AS_DopeSheetLevelObj* level)
{
    if (!project || !project->GetDopeSheetNotifProxy())
        return;
    AS_DopeSheetUpdateData data;
    data.kind = kind;
    data.subject = subject;
    data.level = level;
    project->GetDopeSheetNotifProxy()->UpdateAllObserver(nullptr, data);
}

} // namespace FX_CommandTarget
