#pragma once
// Removes a key frame from all eight functions of a colour transform. Its
// undo adds a key frame valued as the functions are there after the removal.

#include "DC_ColorTransformPointCommand.h"

class DC_DeleteColorTransformPointCommand : public DC_ColorTransformPointCommand
{
public:
    // The frame is relative to the element's start frame.
    DC_DeleteColorTransformPointCommand(CAnimationSetObj* project, SPO_SettingsMgr* settings,
                                        DopeSheetLevelId element, int frame, const AS_DopeSheetId& scene);
    ~DC_DeleteColorTransformPointCommand() override = default;

    UT_Command* Execute() override;
};
