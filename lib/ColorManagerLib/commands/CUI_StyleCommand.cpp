/*
 * Captures a palette's current style by index and later makes it current again for palette and
 * scene.
 */
#include "CUI_StyleCommand.h"

#include "CM_PaletteList.h"

CUI_StyleCommand::CUI_StyleCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                   const AS_DopeSheetId& scene)
    : CUI_BaseCommand(palettes, paletteId, scene)
{
    if (const CM_Palette* palette = GetPalette())
        m_styleIndex = palette->GetCurrentStyleNdx();
}

bool CUI_StyleCommand::RestoreCurrentStyle() const
{
    CM_Palette* palette = GetPalette();
    if (!palette)
        return false;
    // Comes first, because the id recorded for the scene is read from the new current style.
    palette->SetCurrentType(m_styleIndex);
    m_paletteList->SetPaletteStyleFor(GetSceneId(), m_paletteId, palette->GetCurrentStyleId());
    return true;
}
