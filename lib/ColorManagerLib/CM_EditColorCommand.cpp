/*
 * Applies a stored snapshot to a live palette entry and returns the command that undoes this. The
 * constructor streams the entry in; Execute streams out a temporary copy and looks up the live
 * entry by the copy's id. It then writes value and name into that entry and notifies the palette
 * list's observers.
 */
#include "CM_EditColorCommand.h"

#include "CM_Color.h"
#include "CM_PaletteList.h"
#include "CM_Texture.h"

#include <memory>

CM_EditColorCommand::CM_EditColorCommand(CM_PaletteList* palettes, const CM_BaseColorObj* entry,
                                         const AS_DopeSheetId& scene)
    : CM_BaseCommand(palettes, scene), UT_StreamCommand(scene, palettes)
{
    StreamIn(const_cast<CM_BaseColorObj*>(entry));
}

UT_Command* CM_EditColorCommand::Execute()
{
    std::unique_ptr<CPersistentObjBase> object(StreamOut());
    auto* copy = dynamic_cast<CM_BaseColorObj*>(object.get());
    if (!copy || !m_paletteList)
        return nullptr;
    const CM_StylizedColor current = m_paletteList->GetColor(m_commandScene, copy->m_id);
    // The entry is gone (the lookup fell back to a built-in colour): nothing
    // to restore now, but the step stays in the history.
    if (current.m_color->m_id != copy->m_id ||
        current.m_color == m_paletteList->GetBuiltInColors().GetColor(copy->m_id))
        return new CM_EditColorCommand(m_paletteList, copy, m_commandScene);

    // Made before the entry is changed below; made later, it would capture the restored state and
    // undo nothing.
    auto* reverse = new CM_EditColorCommand(m_paletteList, current.m_color, m_commandScene);
    auto* color = dynamic_cast<CM_Color*>(current.m_color);
    auto* copyColor = dynamic_cast<CM_Color*>(copy);
    auto* texture = dynamic_cast<CM_Texture*>(current.m_color);
    auto* copyTexture = dynamic_cast<CM_Texture*>(copy);
    if (color && copyColor) {
        // A snapshot without the scene's style supplies its first style's value, which is still
        // written under the scene's style.
        const CM_StyleId style = copy->HasStyle(current.m_style) ? current.m_style : copy->GetFirstStyle();
        color->ModifyColor(current.m_style, style, *copyColor);
    } else if (texture && copyTexture) {
        texture->CopyAllVersion(*copyTexture);
    }
    current.m_color->m_name = copy->m_name;

    CM_Palette* palette = nullptr;
    int position = -1;
    // Observers are told only when some palette holds the entry, since the message needs that
    // palette's id.
    if (m_paletteList->WhereIsColor(copy->m_id, palette, position))
        m_paletteList->UpdateAllObserver(
            nullptr, CM_PaletteListData(CM_PaletteListData::kColorRestored, copy->m_id, palette->GetId()));
    return reverse;
}
