#pragma once
// The element and cell commands that the exposure sheet and the timeline
// both carry out: each window works out the cells its selection stands for
// and asks here, so that a command makes the same change, with the same
// rule and under the same undo name, from either window. Values the user is
// asked for (a cycle's count) are asked by the window before it comes here.

#include "DD_DropMode.h"

class AS_CellIterator;
class CAnimationSetObj;
class CDopeSheetObj;
class UT_Command;

class DC_ElementCellCommands
{
public:
    // Without a project or a scene every rule is false and no command runs.
    DC_ElementCellCommands(CAnimationSetObj* project, CDopeSheetObj* scene);

    // The element at the cells' current column.
    static bool CanClone(const AS_CellIterator& cells);
    static bool CanDuplicate(const AS_CellIterator& cells);
    // A clone shares the element's drawings; a duplicate copies them.
    bool Clone(const AS_CellIterator& cells);
    bool Duplicate(const AS_CellIterator& cells);

    // count cells at the cells' top, made as the mode says: empty, or each
    // with a new drawing named after its frame.
    bool InsertCells(const AS_CellIterator& cells, unsigned count, const DD_DropMode& mode,
                     bool withDrawings);
    // The cells removed as the mode says (cleared, or the gap closed), the
    // exposure kept where the cells leave a key.
    bool RemoveCells(const AS_CellIterator& cells, DD_DropMode mode);
    // The selected cells repeated count times after them.
    bool CreateCycle(const AS_CellIterator& cells, int count);

private:
    // One undo step under the label of the string id; false when the command
    // changed nothing.
    bool Run(UT_Command& command, const char* labelId) const;

    CAnimationSetObj* m_project;
    CDopeSheetObj* m_scene;
};
