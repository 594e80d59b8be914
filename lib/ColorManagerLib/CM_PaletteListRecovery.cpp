// Colour recovery of the palette list: colours that drawings bring along and
// no palette holds are put back; with automatic update, held colours take the
// drawings' values. Both are one undo step.

#include "CM_Color.h"
#include "CM_EditColorCommand.h"
#include "CM_PaletteList.h"
#include "CM_RecoverColors.h"
#include "CM_Texture.h"
#include "CM_TouchedPalettes.h"
#include "DB_ProjectLink.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <algorithm>
#include <memory>

namespace {

UT_String CmString(const char* id)
{
    return UT_LoadString(UT_String(id), "CM_Strings");
}

} // namespace

// Takes each record in turn: a held colour is overwritten or left alone, a missing one is added to
// the palette its record names. The undo step is built after the loop from what was really
// changed.
void CM_PaletteList::RecoverPalette(RecoveryMap& records, const AS_DopeSheetId& scene)
{
    if (!m_recoveryEnabled && !m_automaticUpdate)
        return;
    const UT_String fallback = CmString("IDS_CM_RECOVERED");
    std::unique_ptr<UT_ComplexCommand> group;
    CM_TouchedPalettes touched;
    std::list<CM_ColorRecoveryInfo> added;

    for (auto& [id, record] : records) {
        if (!record.m_entry)
            continue;
        // Ownership leaves the record here, so every later continue destroys the copy, and the
        // caller's record ends up empty even if its colour was not used.
        std::unique_ptr<CM_BaseColorObj> copy(record.m_entry);
        record.m_entry = nullptr;

        // GetRealColor is needed because GetColor answers unknown ids with a built-in colour,
        // which would make each colour look held.
        const CM_StylizedColor real = GetRealColor(scene, id);
        if (real.m_color) {
            if (!m_automaticUpdate)
                continue;
            touched.Note(LookupPalette(id)->GetId());
            if (!group)
                group = std::make_unique<UT_ComplexCommand>();
            // Built while the colour still has its old value, which ModifyColor replaces.
            group->AddCommand(new CM_EditColorCommand(this, real.m_color, scene));
            auto* color = dynamic_cast<CM_Color*>(real.m_color);
            auto* copyColor = dynamic_cast<CM_Color*>(copy.get());
            auto* texture = dynamic_cast<CM_Texture*>(real.m_color);
            auto* copyTexture = dynamic_cast<CM_Texture*>(copy.get());
            // Values pass only between objects of the same kind; a colour paired with a texture
            // changes nothing.
            if (color && copyColor)
                color->ModifyColor(real.m_style, copyColor->GetFirstStyle(), *copyColor);
            else if (texture && copyTexture)
                texture->ModifyColor(real.m_style, copyTexture->GetFirstStyle(), *copyTexture);
            continue;
        }

        if (copy->m_id == kNoColorId) {
            copy->m_id = id;
            copy->m_name =
                CmString(copy->GetKindOfColor() == CM_BaseColorObj::kColor ? "IDS_CM_DELETED_COLOR"
                                                                           : "IDS_CM_DELETE_TEXTURE");
        }
        // A copy whose own id a palette holds would make two entries of one id.
        CM_Palette* holder = nullptr;
        int position = -1;
        // The test above used the record's key, this one uses the copy's own id. With key 7 held
        // nowhere but a copy whose id is 9 and already in a palette, the copy is dropped.
        if (WhereIsColor(copy->m_id, holder, position))
            continue;

        const UT_String paletteName = record.m_paletteName.empty() ? fallback : record.m_paletteName;
        const UT_String styleName = record.m_styleName.empty() ? fallback : record.m_styleName;
        CM_Palette* palette = GetPaletteByName(paletteName);
        // Later records with the same palette name find this palette, so they share it.
        if (!palette)
            palette = CreateNewPalette(paletteName, styleName);
        if (!copy->IsCorrection()) {
            // One value is kept and moved to the palette's current style. With values for styles 3
            // and 4, record style 4 and current style 8, the value of 4 remains and is filed under
            // 8.
            const CM_StyleId kept = copy->HasStyle(record.m_style) ? record.m_style : copy->GetFirstStyle();
            copy->RemoveValuesExcept(kept);
            copy->ChangeStyle(kept, palette->GetCurrentStyleId());
        }
        // The palette owns the entry from here; added only borrows it until the undo command is
        // built.
        CM_BaseColorObj* entry = copy.release();
        palette->AddColor(entry);
        touched.Note(palette->GetId());
        added.emplace_back(palette, entry, record.m_style);
    }

    if (added.empty() && !group)
        return;
    if (m_undoRecording) {
        std::unique_ptr<UT_Command> undo;
        if (!added.empty()) {
            // In remove mode, so that undoing takes the added entries out again. Edits and
            // additions share one group if both occurred.
            auto* recover = new CM_RecoverColors(added, {}, true, this, scene);
            if (group)
                group->AddCommand(recover);
            else
                undo.reset(recover);
        }
        if (group)
            undo = std::move(group);
        // Without a manager the step is simply destroyed and the colours stay changed.
        if (UT_UndoRedoManager* manager = DB_ProjectLink::CurrentUndoManager())
            manager->AddUndo(std::move(undo), CmString("IDS_CM_COLOR_RECOVERT"));
    }
    touched.Announce(*this);
}
