#pragma once
// Inserts count empty cells at the selection's frame in each selected
// column (later cells move down), optionally each with a new drawing. The
// reverse removes the cells first and then the drawings.

#include "DC_IteratorCommand.h"
#include "DD_DropMode.h"

class DC_CreateCellsCommand : public DC_IteratorCommand
{
public:
    DC_CreateCellsCommand(CAnimationSetObj* project, bool notify, unsigned int count, bool createDrawings,
                          const AS_CellIterator& iterator, const DD_DropMode& options,
                          const AS_DopeSheetId& scene);

    // The caller's iterator first, then the one of the cells made.
    void RestoreContext() override;
    UT_Command* Execute() override;

private:
    AS_CellIterator m_work;
    unsigned int m_count;
    bool m_createDrawings;
    DD_DropMode m_options;
};
