/*
 * Default bodies that ignore the target: deletion goes on to the three-argument overload unless
 * the mode is kReflectedClear, and the range is the count unchanged.
 */
#include "AS_CellLevelInterface.h"

#include "DD_DropMode.h"

void AS_CellLevelInterface::DeleteCells(int frame, int count, const DD_DropMode& mode, int)
{
    if (mode.m_removeMode != DD_DropMode::kReflectedClear)
        DeleteCells(frame, count, mode);
}

int AS_CellLevelInterface::ComputeDeleteCellsRange(int, int count, const DD_DropMode&, int)
{
    return count;
}
