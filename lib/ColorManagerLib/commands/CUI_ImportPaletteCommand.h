#pragma once
// Imports every palette of a palette exchange file at the end of the list,
// under unique names. Its creator runs it directly and files what it returns.

#include "CUI_BaseCommand.h"
#include "PL_FileSpec.h"
#include "UT_Command.h"

class CUI_ImportPaletteCommand : public CUI_BaseCommand, public UT_Command
{
public:
    // The palette id is not used.
    CUI_ImportPaletteCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId,
                             const AS_DopeSheetId& scene, const PL_FileSpec& file);

    // One step removing every palette inserted; null when none was (a file
    // that cannot be read, is rejected or is damaged inserts nothing).
    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }

private:
    PL_FileSpec m_file;
};
