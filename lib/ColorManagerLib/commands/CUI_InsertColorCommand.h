#pragma once
// Common part of the commands that put an entry back: a snapshot of the entry
// and its position in the palette, taken when the command is made.

#include "CUI_ColorCommand.h"
#include "UT_StreamCommand.h"

#include <memory>

class CUI_InsertColorCommand : public CUI_ColorCommand, public UT_StreamCommand
{
public:
    CUI_InsertColorCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                           const CM_BaseColorObj* entry, const AS_DopeSheetId& scene, bool notify);

    void RestoreContext() override { m_context.Restore(); }

protected:
    // The snapshot read back as a new entry; null when it cannot be read.
    std::unique_ptr<CM_BaseColorObj> ReadCopy();

    std::size_t m_position;
    bool m_notify;
};
