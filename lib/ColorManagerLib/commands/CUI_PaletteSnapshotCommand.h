#pragma once
// Common part of the commands that put a whole palette back: a snapshot of
// the palette (entries and images included), its position in the list and
// the styles every scene showed, taken when the command is made.

#include "CM_PaletteList.h"
#include "CUI_BaseCommand.h"
#include "UT_StreamCommand.h"

class CUI_PaletteSnapshotCommand : public CUI_BaseCommand, public UT_StreamCommand
{
public:
    CUI_PaletteSnapshotCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                               const AS_DopeSheetId& scene);

    void RestoreContext() override { m_context.Restore(); }

protected:
    // Inserts the snapshot at the recorded position and restores the scene
    // styles; false, changing nothing, when it cannot be read or its id is
    // in the list already.
    bool PutBack();

private:
    unsigned int m_position = 0;
    CM_PaletteList::SceneStyles m_sceneStyles;
    CM_PaletteList::SceneStyles m_removedSceneStyles;
};
