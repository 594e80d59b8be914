/*
 * Puts back a style name captured at construction, on the style the base class captured with it.
 */
#include "CUI_RenameFlavourCommand.h"

#include "CM_Palette.h"

CUI_RenameFlavourCommand::CUI_RenameFlavourCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                                   const AS_DopeSheetId& scene)
    : CUI_StyleCommand(palettes, paletteId, scene)
{
    if (const CM_Palette* palette = GetPalette())
        m_styleName = palette->GetStyleName(palette->GetCurrentStyleId());
}

UT_Command* CUI_RenameFlavourCommand::Execute()
{
    CM_Palette* palette = GetPalette();
    if (!palette)
        return nullptr;
    // Made before the next two calls, because its constructor reads the current style and name,
    // which they replace.
    auto* reverse = new CUI_RenameFlavourCommand(m_paletteList, m_paletteId, GetSceneId());
    RestoreCurrentStyle();
    palette->SetStyleName(m_styleName);
    Announce(CM_PaletteListData::kStyleRenamed);
    return reverse;
}
