#pragma once
// Replaces a palette by its snapshot, bringing back a palette style that was
// removed (the reverse of removing a style).

#include "CUI_PaletteSnapshotCommand.h"

class CUI_ClonePaletteCommand : public CUI_PaletteSnapshotCommand
{
public:
    // Snapshots the palette now.
    CUI_ClonePaletteCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                            const AS_DopeSheetId& scene);

    // Returns CUI_RemovePaletteCommand removing the current style; null when
    // the palette is gone or the snapshot cannot be read.
    UT_Command* Execute() override;
};
