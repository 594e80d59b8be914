/*
 * Swaps the palette in the list for the one in the snapshot, with one notice before the old one
 * goes and one after the swap.
 */
#include "CUI_ClonePaletteCommand.h"

#include "CM_Palette.h"
#include "CUI_ReadSnapshot.h"
#include "CUI_RemovePaletteCommand.h"

CUI_ClonePaletteCommand::CUI_ClonePaletteCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                                 const AS_DopeSheetId& scene)
    : CUI_PaletteSnapshotCommand(palettes, paletteId, scene)
{
}

UT_Command* CUI_ClonePaletteCommand::Execute()
{
    // Checked first, so that a snapshot that cannot be read loses nothing.
    if (!GetPalette() || !CUI_ReadSnapshot<CM_Palette>(*this))
        return nullptr;
    // Observers hear this while the palette is still in the list.
    Announce(CM_PaletteListData::kPaletteAboutToGo);
    // Insert refuses an id the list already holds, so the old palette must go before PutBack.
    m_paletteList->RemovePalette(m_paletteId);
    PutBack();
    Announce(CM_PaletteListData::kPaletteReplaced);
    return new CUI_RemovePaletteCommand(m_paletteList, m_paletteId, true, GetSceneId());
}
