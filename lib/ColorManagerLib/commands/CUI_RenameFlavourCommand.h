#pragma once
// Gives the palette style that was current when the command was made its
// name of that time, and makes it current again.

#include "CUI_StyleCommand.h"
#include "UT_String.h"

class CUI_RenameFlavourCommand : public CUI_StyleCommand
{
public:
    CUI_RenameFlavourCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                             const AS_DopeSheetId& scene);

    // Returns the command giving back the name it replaces; null when the palette is gone.
    UT_Command* Execute() override;

private:
    UT_String m_styleName;
};
