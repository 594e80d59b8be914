/*
 * Records an entry, its id and its place at construction, for the derived commands to re-insert
 * later.
 */
#include "CUI_InsertColorCommand.h"

#include "CM_BaseColorObj.h"
#include "CUI_ReadSnapshot.h"

CUI_InsertColorCommand::CUI_InsertColorCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                                               const CM_BaseColorObj* entry, const AS_DopeSheetId& scene,
                                               bool notify)
    : CUI_ColorCommand(palettes, paletteId, entry ? entry->m_id : CM_ColorId_t(-1), scene),
      UT_StreamCommand(scene, palettes), m_position(0), m_notify(notify)
{
    // A null entry leaves the command with no snapshot and the all-ones id.
    if (entry)
        StreamIn(const_cast<CM_BaseColorObj*>(entry));
    // An entry the palette does not hold gives the entry count here, that is, a place at the end.
    m_position = GetEntryPosition();
}

std::unique_ptr<CM_BaseColorObj> CUI_InsertColorCommand::ReadCopy()
{
    return CUI_ReadSnapshot<CM_BaseColorObj>(*this);
}
