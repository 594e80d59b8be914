/*
 * Swaps a palette's name with the one captured at construction, so undo and redo alternate between
 * two names.
 */
#include "CUI_RenamePaletteCommand.h"

#include "CM_Palette.h"

CUI_RenamePaletteCommand::CUI_RenamePaletteCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                                   const AS_DopeSheetId& scene)
    : CUI_BaseCommand(palettes, paletteId, scene)
{
    if (const CM_Palette* palette = GetPalette())
        m_name = palette->GetName();
}

UT_Command* CUI_RenamePaletteCommand::Execute()
{
    CM_Palette* palette = GetPalette();
    if (!palette)
        return nullptr;
    // Its constructor reads the palette's present name, so it has to be made before SetName.
    auto* reverse = new CUI_RenamePaletteCommand(m_paletteList, m_paletteId, GetSceneId());
    palette->SetName(m_name);
    Announce(CM_PaletteListData::kPaletteRenamed);
    return reverse;
}
