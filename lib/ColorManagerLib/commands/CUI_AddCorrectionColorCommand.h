#pragma once
// Puts a corrected colour back into its palette at its old position and
// registers it again with its source entry under its alpha factor.

#include "CUI_InsertColorCommand.h"

class CUI_AddCorrectionColorCommand : public CUI_InsertColorCommand
{
public:
    CUI_AddCorrectionColorCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                  const CM_BaseColorObj* entry, const AS_DopeSheetId& scene, bool notify);

    // Returns CUI_RemoveCorrectionColorCommand; null (nothing inserted) when
    // the snapshot is not a readable corrected colour.
    UT_Command* Execute() override;
};
