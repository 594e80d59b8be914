/*
 * Looks up the effect's name and its single parameter label by string id, and defines its
 * persistent type object.
 */
#include "FX_ClipEffect.h"

#include "CPersistentType.h"
#include "FX_Strings.h"

namespace {
CPersistentType<FX_ClipEffect> s_clipEffectType("FX_ClipEffect");
}

std::vector<UT_String> FX_ClipEffect::GetParamList() const
{
    return {FX_LoadString("IDS_FX_CLIP_PARAM_DEFAULT")};
}

UT_String FX_ClipEffect::GetStaticEffectName()
{
    return FX_LoadString("IDS_FX_CLIP_MASK_DEFAULT");
}
