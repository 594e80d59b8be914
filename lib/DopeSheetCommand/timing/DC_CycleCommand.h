#pragma once
// Repeats the selected block of cells: cycles - 1 copies go in after it,
// later cells moving down. Always announced. The reverse removes the
// inserted cells.

#include "DC_IteratorCommand.h"

class DC_CycleCommand : public DC_IteratorCommand
{
public:
    DC_CycleCommand(CAnimationSetObj* project, const AS_CellIterator& iterator, const AS_DopeSheetId& scene,
                    int cycles);

    // The base context only: the iterator is the caller's as it stood.
    void RestoreContext() override { DC_Command::RestoreContext(); }
    UT_Command* Execute() override;

private:
    int m_repeat;
};
