/*
 * Copies colours back from a streamed palette snapshot into the live palette, entry by entry. The
 * constructor writes the snapshot; Execute reads it into a temporary copy that is freed on return.
 */
#include "CUI_TintPaletteCommand.h"

#include "CM_Color.h"
#include "CM_PaletteList.h"
#include "CUI_ReadSnapshot.h"

#include <algorithm>

CUI_TintPaletteCommand::CUI_TintPaletteCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                               const CM_Palette* before, const AS_DopeSheetId& scene)
    : CUI_BaseCommand(palettes, paletteId, scene), UT_StreamCommand(scene, palettes)
{
    if (before)
        StreamIn(const_cast<CM_Palette*>(before));
}

UT_Command* CUI_TintPaletteCommand::Execute()
{
    CM_Palette* palette = GetPalette();
    std::unique_ptr<CM_Palette> copy = CUI_ReadSnapshot<CM_Palette>(*this);
    if (!palette || !copy)
        return nullptr;
    // Snapshots the live palette before its style and colours change below.
    auto* reverse = new CUI_TintPaletteCommand(m_paletteList, m_paletteId, palette, GetSceneId());
    palette->SetCurrentType(copy->GetCurrentStyleNdx());
    const CM_StyleId style = palette->GetCurrentStyleId();
    m_paletteList->SetPaletteStyleFor(GetSceneId(), m_paletteId, style);
    // Each palette is asked for its own style id, as ModifyColor takes both.
    const CM_StyleId copyStyle = copy->GetCurrentStyleId();
    // Entries are paired by position, so with 5 live entries and 4 in the copy the fifth keeps its
    // colours.
    const std::size_t count = std::min(palette->GetCount(), copy->GetCount());
    for (std::size_t i = 0; i < count; ++i) {
        auto* color = dynamic_cast<CM_Color*>(palette->GetEntries()[i]);
        const auto* source = dynamic_cast<const CM_Color*>(copy->GetEntries()[i]);
        if (color && source && !color->IsCorrection() && !source->IsCorrection())
            color->ModifyColor(style, copyStyle, *source);
    }
    Announce(CM_PaletteListData::kTintRestored);
    return reverse;
}
