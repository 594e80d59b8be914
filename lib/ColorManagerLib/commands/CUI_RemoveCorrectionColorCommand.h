#pragma once
// Removes a corrected colour from its palette together with its registration
// in its source entry, and tells the observers, which only refresh.

#include "CUI_ColorCommand.h"
#include "UT_StreamCommand.h"

class CUI_RemoveCorrectionColorCommand : public CUI_ColorCommand, public UT_StreamCommand
{
public:
    CUI_RemoveCorrectionColorCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                     const CM_ColorId_t& colorId, const AS_DopeSheetId& scene, bool notify);

    // Returns CUI_AddCorrectionColorCommand holding the entry as it was; null
    // when the palette no longer holds it.
    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }

private:
    bool m_notify;
};
