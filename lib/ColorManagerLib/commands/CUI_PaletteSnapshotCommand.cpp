/*
 * Records a palette, its place and the scene styles at construction; PutBack later restores them
 * together.
 */
#include "CUI_PaletteSnapshotCommand.h"

#include "CUI_ReadSnapshot.h"

#include <algorithm>

CUI_PaletteSnapshotCommand::CUI_PaletteSnapshotCommand(CM_PaletteList* palettes,
                                                       const CM_ColorId_t& paletteId,
                                                       const AS_DopeSheetId& scene)
    : CUI_BaseCommand(palettes, paletteId, scene), UT_StreamCommand(scene, palettes)
{
    if (!palettes)
        return;
    const auto& list = palettes->GetPalettes();
    // For a palette that is not in the list this is the list's length.
    m_position = static_cast<unsigned int>(
        std::distance(list.begin(), std::find_if(list.begin(), list.end(), CM_PalEqual{paletteId})));
    if (CM_Palette* palette = GetPalette())
        StreamIn(palette);
    m_sceneStyles = palettes->GetSceneStyles();
    m_removedSceneStyles = palettes->GetRemovedSceneStyles();
}

bool CUI_PaletteSnapshotCommand::PutBack()
{
    std::unique_ptr<CM_Palette> palette = CUI_ReadSnapshot<CM_Palette>(*this);
    // The list owns the palette only once Insert succeeds. If it refuses, the unique_ptr frees the
    // palette and the scene styles stay untouched.
    if (!palette || !m_paletteList || !m_paletteList->Insert(palette.get(), m_position))
        return false;
    palette.release();
    // Hands back both tables complete as recorded, not just the parts about this palette.
    m_paletteList->SetSceneStyles(m_sceneStyles, m_removedSceneStyles);
    return true;
}
