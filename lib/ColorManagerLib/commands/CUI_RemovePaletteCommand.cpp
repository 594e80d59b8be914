/*
 * Removes a whole palette or just its current style, and hands back the command that undoes it.
 * Both branches build the reverse first, then remove, then announce.
 */
#include "CUI_RemovePaletteCommand.h"

#include "CM_PaletteList.h"
#include "CUI_AddPaletteCommand.h"
#include "CUI_ClonePaletteCommand.h"

CUI_RemovePaletteCommand::CUI_RemovePaletteCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                                   bool styleOnly, const AS_DopeSheetId& scene)
    : CUI_BaseCommand(palettes, paletteId, scene), m_styleOnly(styleOnly)
{
}

UT_Command* CUI_RemovePaletteCommand::Execute()
{
    CM_Palette* palette = GetPalette();
    if (!palette)
        return nullptr;
    if (m_styleOnly) {
        auto* reverse = new CUI_ClonePaletteCommand(m_paletteList, m_paletteId, GetSceneId());
        // The style is read now, not when the command was made, so whichever style is current at
        // this moment goes.
        m_paletteList->RemovePaletteClone(*palette, palette->GetCurrentStyleId());
        Announce(CM_PaletteListData::kStyleRemoved);
        return reverse;
    }
    auto* reverse = new CUI_AddPaletteCommand(m_paletteList, m_paletteId, GetSceneId());
    m_paletteList->RemovePalette(m_paletteId);
    Announce(CM_PaletteListData::kPaletteRemoved);
    return reverse;
}
