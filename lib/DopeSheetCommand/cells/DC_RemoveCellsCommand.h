#pragma once
// Removes the selected cells as the drop options say: removal mode 0 closes
// the gap, 1 leaves empty cells, 2 leaves them alone. Clones of one peg
// lose their shared cells once. The reverse puts the cells back.

#include "DC_IteratorCommand.h"
#include "DD_DropMode.h"

class DC_RemoveCellsCommand : public DC_IteratorCommand
{
public:
    // limit is handed to the elements' removal unchanged (-1: none).
    DC_RemoveCellsCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                          const DD_DropMode& options, const AS_DopeSheetId& scene, int limit);

    UT_Command* Execute() override;
    unsigned int GetSize() override { return 140; }

private:
    DD_DropMode m_options;
    int m_limit;
};
