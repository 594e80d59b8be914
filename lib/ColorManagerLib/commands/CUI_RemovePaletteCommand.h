#pragma once
// Removes a palette (the reverse of adding one), or with the style flag the
// palette's current style (the reverse of duplicating a style).

#include "CUI_BaseCommand.h"
#include "UT_Command.h"

class CUI_RemovePaletteCommand : public CUI_BaseCommand, public UT_Command
{
public:
    CUI_RemovePaletteCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId, bool styleOnly,
                             const AS_DopeSheetId& scene);

    // Returns CUI_AddPaletteCommand, or with the style flag
    // CUI_ClonePaletteCommand, holding the palette as it was; null when the
    // palette is gone.
    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }

    bool IsStyleOnly() const { return m_styleOnly; }

private:
    bool m_styleOnly;
};
