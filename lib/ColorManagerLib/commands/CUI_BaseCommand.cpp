/*
 * Gives the palette commands their palette lookup and their way to notify observers. The palette
 * is kept by id and looked up at each call, so a command waiting in the history holds no palette
 * pointer that could go stale.
 */
#include "CUI_BaseCommand.h"

#include "CM_PaletteList.h"

CUI_BaseCommand::CUI_BaseCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                 const AS_DopeSheetId& scene)
    : m_paletteList(palettes), m_paletteId(paletteId), m_context(scene)
{
}

CM_Palette* CUI_BaseCommand::GetPalette() const
{
    return m_paletteList ? m_paletteList->GetPalette(m_paletteId) : nullptr;
}

void CUI_BaseCommand::Announce(const CM_PaletteListData& data) const
{
    if (m_paletteList)
        m_paletteList->UpdateAllObserver(nullptr, data);
}

void CUI_BaseCommand::Announce(CM_PaletteListData::PaletteListNotif_t kind) const
{
    Announce(CM_PaletteListData(kind, m_paletteId));
}
