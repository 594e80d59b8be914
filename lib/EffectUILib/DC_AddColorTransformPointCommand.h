#pragma once
// Adds a key frame to all eight functions of a colour transform, valued as
// the transform is there. Nothing to undo when the frame is a key frame.

#include "DC_ColorTransformPointCommand.h"

class DC_AddColorTransformPointCommand : public DC_ColorTransformPointCommand
{
public:
    // The frame is relative to the element's start frame.
    DC_AddColorTransformPointCommand(CAnimationSetObj* project, SPO_SettingsMgr* settings,
                                     DopeSheetLevelId element, int frame, const AS_DopeSheetId& scene);
    ~DC_AddColorTransformPointCommand() override = default;

    UT_Command* Execute() override;
};
