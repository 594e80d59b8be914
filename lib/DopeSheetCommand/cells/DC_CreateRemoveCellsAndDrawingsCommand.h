#pragma once
// The reverse of a cell creation: the removal of the cells, and of the
// drawings made with them when there are any (cells first, then drawings).

#include "AS_DopeSheetId.h"

class AS_CellIterator;
class CAnimationSetObj;
class DC_DrawingSelection;
class DD_DropMode;
class UT_Command;

UT_Command* DC_CreateRemoveCellsAndDrawingsCommand(CAnimationSetObj* project, bool notify,
                                                   const AS_CellIterator& iterator,
                                                   const DD_DropMode& options,
                                                   const DC_DrawingSelection& drawings,
                                                   const AS_DopeSheetId& scene);
