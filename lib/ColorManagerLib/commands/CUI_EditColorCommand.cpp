/*
 * Restores one entry's name and value from the snapshot and returns a command holding the state it
 * replaced. The entry is looked up through the scene at each run, so the style written to is the
 * one found then, while `m_style` stays the style read from the snapshot.
 */
#include "CUI_EditColorCommand.h"

#include "CM_Color.h"
#include "CM_PaletteList.h"
#include "CM_Texture.h"
#include "CUI_ReadSnapshot.h"

#include <memory>

CUI_EditColorCommand::CUI_EditColorCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                           const CM_StylizedColor& entry, const AS_DopeSheetId& scene)
    : CUI_ColorCommand(palettes, paletteId, entry.m_color ? entry.m_color->m_id : CM_ColorId_t(-1), scene),
      UT_StreamCommand(scene, palettes), m_style(entry.m_style)
{
    if (entry.m_color)
        StreamIn(entry.m_color);
}

UT_Command* CUI_EditColorCommand::Execute()
{
    std::unique_ptr<CM_BaseColorObj> copy = CUI_ReadSnapshot<CM_BaseColorObj>(*this);
    if (!copy || !m_paletteList)
        return nullptr;
    // If no entry is found, the command returned below takes its snapshot from `copy`, so a later
    // run can still restore the entry.
    const CM_StylizedColor current = m_paletteList->GetRealColor(GetSceneId(), m_colorId);
    // The entry is gone: nothing to restore now, but the step stays.
    if (!current.m_color)
        return new CUI_EditColorCommand(m_paletteList, m_paletteId, CM_StylizedColor(copy.get(), m_style),
                                        GetSceneId());

    // Built before any change, because the constructor snapshots the entry as it is at that
    // moment.
    auto* reverse = new CUI_EditColorCommand(m_paletteList, m_paletteId, current, GetSceneId());
    auto* texture = dynamic_cast<CM_Texture*>(current.m_color);
    auto* copyTexture = dynamic_cast<CM_Texture*>(copy.get());
    auto* color = dynamic_cast<CM_Color*>(current.m_color);
    auto* copyColor = dynamic_cast<CM_Color*>(copy.get());
    // When entry and snapshot are of different kinds, neither branch runs and only the name is
    // restored.
    if (texture && copyTexture)
        texture->CopyAllVersion(*copyTexture);
    else if (color && copyColor)
        color->ModifyColor(current.m_style, m_style, *copyColor);
    current.m_color->m_name = copy->m_name;
    Announce(CM_PaletteListData(CM_PaletteListData::kColorRestored, m_colorId, m_paletteId));
    return reverse;
}
