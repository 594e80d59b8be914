#pragma once
// Gives a palette back the name it had when the command was made.

#include "CUI_BaseCommand.h"
#include "UT_Command.h"
#include "UT_String.h"

class CUI_RenamePaletteCommand : public CUI_BaseCommand, public UT_Command
{
public:
    CUI_RenamePaletteCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                             const AS_DopeSheetId& scene);

    // Returns the command giving back the name it replaces; null when the palette is gone.
    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }

private:
    UT_String m_name;
};
