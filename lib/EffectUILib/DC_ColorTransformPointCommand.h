#pragma once
// Shared part of adding and removing a key frame of a colour transform: the
// element, the frame relative to its start frame, and the announcement to
// the scene-planning settings' observers and then to the project's hub.

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"

class AS_EffectLevel;
class CAnimationSetObj;
class FX_ColorTransform;
class SPO_SettingsMgr;

class DC_ColorTransformPointCommand : public UT_Command
{
public:
    void RestoreContext() override { m_context.Restore(); }

protected:
    DC_ColorTransformPointCommand(CAnimationSetObj* project, SPO_SettingsMgr* settings,
                                  DopeSheetLevelId element, int frame, const AS_DopeSheetId& scene);

    // Null when the element or its colour transform is missing.
    FX_ColorTransform* FindEffect(AS_EffectLevel*& level) const;
    void Announce(AS_EffectLevel* level) const;

    int m_frame;
    DopeSheetLevelId m_element;
    CAnimationSetObj* m_project;
    GUT_CommandContext m_context;
    SPO_SettingsMgr* m_settings; // not owned
};
