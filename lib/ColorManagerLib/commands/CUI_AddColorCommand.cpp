/*
 * Re-inserts the entry read from the snapshot, tells the observers if asked to, and hands back a
 * removal of the same entry as the reverse step.
 */
#include "CUI_AddColorCommand.h"

#include "CM_BaseColorObj.h"
#include "CUI_RemoveColorCommand.h"

CUI_AddColorCommand::CUI_AddColorCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                         const CM_BaseColorObj* entry, const AS_DopeSheetId& scene,
                                         bool notify)
    : CUI_InsertColorCommand(palettes, paletteId, entry, scene, notify)
{
}

UT_Command* CUI_AddColorCommand::Execute()
{
    std::unique_ptr<CM_BaseColorObj> copy = ReadCopy();
    // Both are checked before release(), so on failure the unique_ptr still frees the copy.
    if (!copy || !GetPalette())
        return nullptr;
    InsertEntry(copy.release(), m_position);
    if (m_notify)
        Announce(CM_PaletteListData::kPaletteChanged);
    return new CUI_RemoveColorCommand(m_paletteList, m_paletteId, m_colorId, GetSceneId(), m_notify);
}
