#pragma once
// Tells the observers that a palette's entries changed, in both directions of
// a step; grouped with commands whose own announcements do not refresh enough.

#include "CUI_BaseCommand.h"
#include "UT_Command.h"

class CUI_UpdatePalettesCommand : public CUI_BaseCommand, public UT_Command
{
public:
    CUI_UpdatePalettesCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                              const AS_DopeSheetId& scene);

    // Returns a command of the same arguments.
    UT_Command* Execute() override;
};
