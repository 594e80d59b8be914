#pragma once
// Removes an entry from its palette (the reverse of adding it) and tells the
// observers, which only refresh.

#include "CUI_ColorCommand.h"
#include "UT_StreamCommand.h"

class CUI_RemoveColorCommand : public CUI_ColorCommand, public UT_StreamCommand
{
public:
    CUI_RemoveColorCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                           const CM_ColorId_t& colorId, const AS_DopeSheetId& scene, bool notify);

    // Returns CUI_AddColorCommand holding the entry as it was; null when the
    // palette no longer holds it.
    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }

private:
    bool m_notify;
};
