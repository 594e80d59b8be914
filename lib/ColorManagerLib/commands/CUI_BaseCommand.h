#pragma once
// What every palette command keeps: the palette list, the palette it works on
// and the scene it was made in (made current again before it runs from the
// history). Commands tell their change to the list's observers.

#include "CM_ColorId_t.h"
#include "CM_PaletteListData.h"
#include "GUT_CommandContext.h"

class CM_Palette;
class CM_PaletteList;

class CUI_BaseCommand
{
public:
    CUI_BaseCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId, const AS_DopeSheetId& scene);

    const CM_ColorId_t& GetPaletteId() const { return m_paletteId; }
    AS_DopeSheetId GetSceneId() const { return m_context.GetSceneId(); }

protected:
    // Null when the list no longer holds the palette.
    CM_Palette* GetPalette() const;
    // To every observer of the list, none excluded.
    void Announce(const CM_PaletteListData& data) const;
    void Announce(CM_PaletteListData::PaletteListNotif_t kind) const;

    CM_PaletteList* m_paletteList;
    CM_ColorId_t m_paletteId;
    GUT_CommandContext m_context;
};
