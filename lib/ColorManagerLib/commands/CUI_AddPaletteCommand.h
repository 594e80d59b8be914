#pragma once
// Puts a removed palette back at its place with its entries, ids and the
// styles the scenes showed of it.

#include "CUI_PaletteSnapshotCommand.h"

class CUI_AddPaletteCommand : public CUI_PaletteSnapshotCommand
{
public:
    // Snapshots the palette now.
    CUI_AddPaletteCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                          const AS_DopeSheetId& scene);

    // Returns CUI_RemovePaletteCommand; null when nothing could be put back.
    UT_Command* Execute() override;
};
