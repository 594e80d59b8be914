#pragma once
// Chooses the current camera of a scene. The reverse chooses the previous
// one again; both directions announce only in the project's current scene.
// A scene or camera that is missing changes nothing, yet the reverse is
// still given, so that the history stays as it was.

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"
#include "UT_String.h"

class CAnimationSetObj;

class DC_SetCurrentCameraCommand : public UT_Command
{
public:
    DC_SetCurrentCameraCommand(CAnimationSetObj* project, const AS_DopeSheetId& scene,
                               DopeSheetLevelId previousCamera, DopeSheetLevelId camera);

    UT_Command* Execute() override;
    unsigned int GetSize() override { return sizeof(*this); }
    void RestoreContext() override { m_context.Restore(); }
    UT_String GetLabel() const;

private:
    CAnimationSetObj* m_project;
    AS_DopeSheetId m_scene;
    DopeSheetLevelId m_previousCamera;
    DopeSheetLevelId m_camera;
    GUT_CommandContext m_context;
};
