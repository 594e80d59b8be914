/*
 * Removes an entry by its id and returns the command that can put it back.
 */
#include "CUI_RemoveColorCommand.h"

#include "CUI_AddColorCommand.h"

CUI_RemoveColorCommand::CUI_RemoveColorCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                               const CM_ColorId_t& colorId, const AS_DopeSheetId& scene,
                                               bool notify)
    : CUI_ColorCommand(palettes, paletteId, colorId, scene), UT_StreamCommand(scene, palettes),
      m_notify(notify)
{
}

UT_Command* CUI_RemoveColorCommand::Execute()
{
    const CM_BaseColorObj* entry = GetEntry();
    if (!entry)
        return nullptr;
    // Must come before RemoveEntry: the constructor snapshots the entry and its position, and
    // neither can be read once the entry has left the palette.
    auto* reverse = new CUI_AddColorCommand(m_paletteList, m_paletteId, entry, GetSceneId(), m_notify);
    RemoveEntry();
    Announce(CM_PaletteListData(CM_PaletteListData::kRemoveColor, m_colorId, m_paletteId));
    return reverse;
}
