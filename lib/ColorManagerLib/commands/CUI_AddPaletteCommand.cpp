/*
 * Puts the snapshotted palette back, and only then announces it and returns the removal as the
 * reverse step.
 */
#include "CUI_AddPaletteCommand.h"

#include "CUI_RemovePaletteCommand.h"

CUI_AddPaletteCommand::CUI_AddPaletteCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                             const AS_DopeSheetId& scene)
    : CUI_PaletteSnapshotCommand(palettes, paletteId, scene)
{
}

UT_Command* CUI_AddPaletteCommand::Execute()
{
    if (!PutBack())
        return nullptr;
    Announce(CM_PaletteListData::kPaletteAdded);
    // False makes the reverse remove the whole palette, not just a style.
    return new CUI_RemovePaletteCommand(m_paletteList, m_paletteId, false, GetSceneId());
}
