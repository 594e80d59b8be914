#pragma once
// Copies the selected cells to the clipboard, then removes them as the drop
// options say. The reverse puts them back.

#include "DC_CopyCommand.h"

class DC_CutCommand : public DC_CopyCommand
{
public:
    DC_CutCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                  const DD_DropMode& options, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;
    unsigned int GetSize() override { return 136; }
};
