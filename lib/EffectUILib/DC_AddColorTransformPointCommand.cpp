/*
 * Adds a key frame to a colour transform and returns the command that undoes it.
 */
#include "DC_AddColorTransformPointCommand.h"

#include "DC_DeleteColorTransformPointCommand.h"
#include "FX_ColorTransform.h"

DC_AddColorTransformPointCommand::DC_AddColorTransformPointCommand(CAnimationSetObj* project,
                                                                   SPO_SettingsMgr* settings,
                                                                   DopeSheetLevelId element, int frame,
                                                                   const AS_DopeSheetId& scene)
    : DC_ColorTransformPointCommand(project, settings, element, frame, scene)
{
}

UT_Command* DC_AddColorTransformPointCommand::Execute()
{
    AS_EffectLevel* level = nullptr;
    FX_ColorTransform* effect = FindEffect(level);
    // Without this check an existing key would get a reverse command too, and undoing would delete
    // a key this command never added.
    if (!effect || effect->IsKeyFrame(m_frame))
        return nullptr;
    effect->AddKeyFrame(m_frame);
    // Built from the same element, frame and scene, so the undo finds the key again.
    auto* reverse = new DC_DeleteColorTransformPointCommand(m_project, m_settings, m_element, m_frame,
                                                            m_context.GetSceneId());
    // Runs after the key is in place, so whoever is told sees the changed effect.
    Announce(level);
    return reverse;
}
