/*
 * Execute looks the effect up, prepares the opposite command, removes the key and announces the
 * change, in that order.
 */
#include "DC_DeleteColorTransformPointCommand.h"

#include "DC_AddColorTransformPointCommand.h"
#include "FX_ColorTransform.h"

DC_DeleteColorTransformPointCommand::DC_DeleteColorTransformPointCommand(CAnimationSetObj* project,
                                                                         SPO_SettingsMgr* settings,
                                                                         DopeSheetLevelId element, int frame,
                                                                         const AS_DopeSheetId& scene)
    : DC_ColorTransformPointCommand(project, settings, element, frame, scene)
{
}

UT_Command* DC_DeleteColorTransformPointCommand::Execute()
{
    AS_EffectLevel* level = nullptr;
    FX_ColorTransform* effect = FindEffect(level);
    // Without a key at this frame nothing is changed or announced, and null tells the caller there
    // is no reverse.
    if (!effect || !effect->IsKeyFrame(m_frame))
        return nullptr;
    // The reverse takes only the relative frame, not the values being removed.
    auto* reverse = new DC_AddColorTransformPointCommand(m_project, m_settings, m_element, m_frame,
                                                         m_context.GetSceneId());
    effect->RemoveKeyFrame(m_frame);
    Announce(level);
    return reverse;
}
