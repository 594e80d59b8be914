/*
 * Announces a change without altering any data itself or checking that the palette exists, and
 * hands back a fresh equal command, never null.
 */
#include "CUI_UpdatePalettesCommand.h"

CUI_UpdatePalettesCommand::CUI_UpdatePalettesCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                                     const AS_DopeSheetId& scene)
    : CUI_BaseCommand(palettes, paletteId, scene)
{
}

UT_Command* CUI_UpdatePalettesCommand::Execute()
{
    Announce(CM_PaletteListData::kPaletteChanged);
    return new CUI_UpdatePalettesCommand(m_paletteList, m_paletteId, GetSceneId());
}
