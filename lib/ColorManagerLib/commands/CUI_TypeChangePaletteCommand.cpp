/*
 * Switches a palette back to an earlier style, leaving the capture and the switch to the base
 * class.
 */
#include "CUI_TypeChangePaletteCommand.h"

CUI_TypeChangePaletteCommand::CUI_TypeChangePaletteCommand(CM_PaletteList* palettes,
                                                           const CM_ColorId_t& paletteId,
                                                           const AS_DopeSheetId& scene)
    : CUI_StyleCommand(palettes, paletteId, scene)
{
}

UT_Command* CUI_TypeChangePaletteCommand::Execute()
{
    if (!GetPalette())
        return nullptr;
    // Captures the style still current here; made after RestoreCurrentStyle it would lead back to
    // the same style.
    auto* reverse = new CUI_TypeChangePaletteCommand(m_paletteList, m_paletteId, GetSceneId());
    RestoreCurrentStyle();
    Announce(CM_PaletteListData::kCurrentStyleChanged);
    return reverse;
}
