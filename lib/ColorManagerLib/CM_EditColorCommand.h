#pragma once
// Restores an entry's value (in the scene's style) and name from a snapshot
// taken when the command was made; its reverse snapshots the entry as it is.

#include "CM_BaseCommand.h"
#include "UT_StreamCommand.h"

class CM_BaseColorObj;

class CM_EditColorCommand : public CM_BaseCommand, public UT_StreamCommand
{
public:
    CM_EditColorCommand(CM_PaletteList* palettes, const CM_BaseColorObj* entry, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;
    void RestoreContext() override { RestoreSceneContext(); }
};
