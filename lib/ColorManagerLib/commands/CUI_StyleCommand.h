#pragma once
// Common part of the commands that bring back a palette's current style: the
// style index captured when the command is made, made current again and
// recorded as the style the command's scene shows.

#include "CUI_BaseCommand.h"
#include "UT_Command.h"

class CUI_StyleCommand : public CUI_BaseCommand, public UT_Command
{
public:
    CUI_StyleCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId, const AS_DopeSheetId& scene);

    void RestoreContext() override { m_context.Restore(); }

protected:
    // False when the palette is gone.
    bool RestoreCurrentStyle() const;

    unsigned int m_styleIndex = 0;
};
