/*
 * Finds, removes and inserts one palette entry for the commands built on it. Palette and entry are
 * looked up by id at the time of the call, so either may have gone since the command was made.
 * Removing a corrected colour also ends its registration with the source entry, but InsertEntry
 * does not renew it; that is left to the calling command.
 */
#include "CUI_ColorCommand.h"

#include "CM_CorrectedColor.h"
#include "CM_Palette.h"

#include <algorithm>

CUI_ColorCommand::CUI_ColorCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                   const CM_ColorId_t& colorId, const AS_DopeSheetId& scene)
    : CUI_BaseCommand(palettes, paletteId, scene), m_colorId(colorId)
{
}

CM_BaseColorObj* CUI_ColorCommand::GetEntry() const
{
    const CM_Palette* palette = GetPalette();
    return palette ? palette->GetColor(m_colorId) : nullptr;
}

std::size_t CUI_ColorCommand::GetEntryPosition() const
{
    const CM_Palette* palette = GetPalette();
    if (!palette)
        return 0;
    return static_cast<std::size_t>(std::distance(palette->begin(), palette->Find(m_colorId)));
}

bool CUI_ColorCommand::RemoveEntry() const
{
    CM_Palette* palette = GetPalette();
    if (!palette)
        return false;
    const auto it = palette->Find(m_colorId);
    if (it == palette->end())
        return false;
    // Done before RemoveColor, because the entry itself is needed to find its source.
    if (const auto* corrected = dynamic_cast<const CM_CorrectedColor*>(*it)) {
        bool viaScene = false;
        CM_StyleId style;
        if (CM_Color* source = corrected->GetOriginalColor(viaScene, style); source && !viaScene)
            source->RemoveCorrection(m_colorId);
    }
    palette->RemoveColor(it);
    return true;
}

void CUI_ColorCommand::InsertEntry(CM_BaseColorObj* entry, std::size_t position) const
{
    CM_Palette* palette = GetPalette();
    if (!palette) {
        // The entry was handed over to this method, so without a palette to take it, it is freed
        // here.
        delete entry;
        return;
    }
    // The palette may have shrunk since the position was recorded: position 7 with 5 entries
    // becomes 5, which is end().
    position = std::min(position, palette->GetCount());
    palette->InsertColor(entry, palette->begin() + static_cast<std::ptrdiff_t>(position));
}
