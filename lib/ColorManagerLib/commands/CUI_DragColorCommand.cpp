/*
 * Takes back one drag by dropping the entry before its old neighbour, and returns the command for
 * the opposite move. Positions are turned into ids in the palette as it stands after the drag.
 */
#include "CUI_DragColorCommand.h"

#include "CM_Palette.h"

CUI_DragColorCommand::CUI_DragColorCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId, int from,
                                           int to, const AS_DopeSheetId& scene)
    : CUI_BaseCommand(palettes, paletteId, scene), m_from(from), m_to(to)
{
}

CM_ColorId_t CUI_DragColorCommand::GetColorId(const CM_Palette& palette, int position) const
{
    if (position < 0 || static_cast<std::size_t>(position) >= palette.GetCount())
        return CM_ColorId_t(-1);
    return palette.GetEntries()[static_cast<std::size_t>(position)]->m_id;
}

UT_Command* CUI_DragColorCommand::Execute()
{
    CM_Palette* palette = GetPalette();
    if (!palette)
        return nullptr;
    const CM_PaletteListData data(CM_PaletteListData::kColorMoved, CM_ColorId_t(-1), m_paletteId, m_from);
    int from = m_from;
    int to = m_to;
    CM_ColorId_t moved;
    CM_ColorId_t target;
    // Example: A B C D with from 1, to 3 became A C B D. `moved` is B at 2, `target` is C at 1,
    // and the reverse is built with from 2, to 1.
    if (to >= from) {
        // It moved down and sits just above the old `to`.
        moved = GetColorId(*palette, to - 1);
        target = GetColorId(*palette, from);
        to -= 1;
    } else {
        // It moved up and sits at `to`.
        from += 1;
        // Example: A B C D with from 2, to 0 became C A B D. `moved` is C at 0, `target` is D at
        // 3, and the reverse gets from 0, to 3.
        moved = GetColorId(*palette, to);
        // An entry that came from the last place has no neighbour below, so `target` is then the
        // all-ones id.
        target = GetColorId(*palette, from);
    }
    palette->Dropped(moved, target);
    Announce(data);
    return new CUI_DragColorCommand(m_paletteList, m_paletteId, to, from, GetSceneId());
}
