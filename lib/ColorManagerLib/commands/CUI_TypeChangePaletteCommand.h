#pragma once
// Makes current again the palette style that was current when the command
// was made, for the palette and for the command's scene.

#include "CUI_StyleCommand.h"

class CUI_TypeChangePaletteCommand : public CUI_StyleCommand
{
public:
    CUI_TypeChangePaletteCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                 const AS_DopeSheetId& scene);

    // Returns the command going back to the style it replaces; null when the palette is gone.
    UT_Command* Execute() override;
};
