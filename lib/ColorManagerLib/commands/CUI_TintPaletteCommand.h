#pragma once
// Restores the colours of a palette style from a copy of the palette taken
// before a tint. Textures and corrected colours keep their values.

#include "CUI_BaseCommand.h"
#include "UT_StreamCommand.h"

class CUI_TintPaletteCommand : public CUI_BaseCommand, public UT_StreamCommand
{
public:
    // Snapshots `before`, the palette as it was before the tint.
    CUI_TintPaletteCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId, const CM_Palette* before,
                           const AS_DopeSheetId& scene);

    // Returns the command restoring the colours it replaces; null when the
    // palette is gone or the snapshot cannot be read.
    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }
};
