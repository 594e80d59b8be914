/*
 * Takes a corrected colour out of its palette in a fixed order: look up the entry, build the
 * reverse command from it, remove it, then announce the removal.
 */
#include "CUI_RemoveCorrectionColorCommand.h"

#include "CUI_AddCorrectionColorCommand.h"

CUI_RemoveCorrectionColorCommand::CUI_RemoveCorrectionColorCommand(CM_PaletteList* palettes,
                                                                   const CM_ColorId_t& paletteId,
                                                                   const CM_ColorId_t& colorId,
                                                                   const AS_DopeSheetId& scene, bool notify)
    : CUI_ColorCommand(palettes, paletteId, colorId, scene), UT_StreamCommand(scene, palettes),
      m_notify(notify)
{
}

UT_Command* CUI_RemoveCorrectionColorCommand::Execute()
{
    const CM_BaseColorObj* entry = GetEntry();
    if (!entry)
        return nullptr;
    // Built while the palette still holds the entry, since the reverse is made from it and
    // RemoveEntry takes it away.
    auto* reverse =
        new CUI_AddCorrectionColorCommand(m_paletteList, m_paletteId, entry, GetSceneId(), m_notify);
    RemoveEntry();
    Announce(CM_PaletteListData(CM_PaletteListData::kRemoveCorrection, m_colorId, m_paletteId));
    return reverse;
}
