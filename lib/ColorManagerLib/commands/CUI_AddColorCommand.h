#pragma once
// Puts an entry back into its palette at the position it had, under its own
// id, names and values (the reverse of removing it).

#include "CUI_InsertColorCommand.h"

class CUI_AddColorCommand : public CUI_InsertColorCommand
{
public:
    // Snapshots the entry and its position now.
    CUI_AddColorCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId, const CM_BaseColorObj* entry,
                        const AS_DopeSheetId& scene, bool notify);

    // Returns CUI_RemoveColorCommand; null (nothing inserted) when the
    // snapshot cannot be read or the palette is gone.
    UT_Command* Execute() override;
};
