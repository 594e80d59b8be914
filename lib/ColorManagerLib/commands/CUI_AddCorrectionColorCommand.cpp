/*
 * Re-inserts a corrected colour and then files its id with the source colour, the registration
 * that CUI_ColorCommand::RemoveEntry takes away.
 */
#include "CUI_AddCorrectionColorCommand.h"

#include "CM_CorrectedColor.h"
#include "CUI_RemoveCorrectionColorCommand.h"

namespace {
constexpr int kAlpha = 3;
}

CUI_AddCorrectionColorCommand::CUI_AddCorrectionColorCommand(CM_PaletteList* palettes,
                                                             const CM_ColorId_t& paletteId,
                                                             const CM_BaseColorObj* entry,
                                                             const AS_DopeSheetId& scene, bool notify)
    : CUI_InsertColorCommand(palettes, paletteId, entry, scene, notify)
{
}

UT_Command* CUI_AddCorrectionColorCommand::Execute()
{
    std::unique_ptr<CM_BaseColorObj> copy = ReadCopy();
    auto* corrected = dynamic_cast<CM_CorrectedColor*>(copy.get());
    // The cast gives null both for an unreadable snapshot and for an entry of another class. The
    // palette check keeps InsertEntry from deleting the object that `corrected` still points to.
    if (!corrected || !GetPalette())
        return nullptr;
    InsertEntry(copy.release(), m_position);
    bool viaScene = false;
    CM_StyleId style;
    // A source reached through the scene gets no registration, by the same test as in RemoveEntry.
    // An id already filed under this alpha factor is replaced.
    if (CM_Color* source = corrected->GetOriginalColor(viaScene, style); source && !viaScene)
        source->GetCorrections()[static_cast<float>(corrected->GetFactor(kAlpha))] = corrected->m_id;
    if (m_notify)
        Announce(CM_PaletteListData::kPaletteChanged);
    return new CUI_RemoveCorrectionColorCommand(m_paletteList, m_paletteId, m_colorId, GetSceneId(),
                                                m_notify);
}
