#pragma once
// What the cell commands share: the columns of a selection in column order,
// a copy of a selection over other frames, and drop options that touch
// cells only.

#include "AS_COVisIdx.h"
#include "AS_CellIterator.h"
#include "DD_DropMode.h"

#include <optional>

// The selected elements' visible indexes, in the selection's group, lowest first.
AS_COVisIdxCol DC_SelectedColumns(const AS_CellIterator& selection);

// A copy of the selection over the same columns and the frames first .. last,
// standing at (first, the leftmost column).
AS_CellIterator DC_FramesOver(const AS_CellIterator& selection, int first, int last);

// Options with these modes that change cells and no peg function, for the
// commands' own snapshots and restores.
DD_DropMode DC_CellsOnlyOptions(int pasteMode, int removeMode);

// Removes count cells from the top frame in each selected column as the
// options say; clones of one peg share their cells and lose them once. With
// a limit the elements' limited removal runs (the limit goes to them
// unchanged), else the plain one, which holds no drawing over the gap.
void DC_DeleteSelectedCells(const AS_CellIterator& selection, int count, const DD_DropMode& options,
                            std::optional<int> limit);
