#pragma once
// Puts the selected cells on the system clipboard under the dope sheet's
// flavour. Executed directly by its callers: it records no undo step and
// answers no reverse.

#include "DC_IteratorCommand.h"
#include "DD_DropMode.h"

class DC_CopyCommand : public DC_IteratorCommand
{
public:
    // Callers pass DD_DropMode::GetClipBoardDefault() (copy, overwrite).
    DC_CopyCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                   const DD_DropMode& options, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

protected:
    // Whether the cells reached the clipboard.
    bool Copy();

    DD_DropMode m_options;
};
