#pragma once
// Restores an entry's name and value from a snapshot taken when the command
// was made: a colour's value of the captured style goes into the style the
// scene shows, a texture takes all its values back.

#include "CM_StylizedColor.h"
#include "CUI_ColorCommand.h"
#include "UT_StreamCommand.h"

class CUI_EditColorCommand : public CUI_ColorCommand, public UT_StreamCommand
{
public:
    // Snapshots the entry now; the style is the one its value is read from.
    CUI_EditColorCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                         const CM_StylizedColor& entry, const AS_DopeSheetId& scene);

    // Returns the command restoring the entry as it was before; null when the
    // snapshot cannot be read.
    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }

private:
    CM_StyleId m_style;
};
