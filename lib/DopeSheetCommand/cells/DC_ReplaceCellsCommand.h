#pragma once
// Writes the selection's cells back as they were when the command was made.
// The caller's insertion mode says how: overwrite (2) clears the cells and
// puts the stored ones back, insert (1) puts the stored cells in front of
// the present ones, none (3) stores nothing and removes the cells, closing
// the gap. An embedded command runs with it (the undo of drawings a drop
// made). The reverse is a fresh replacement of the same selection.

#include "DB_MemFile.h"
#include "DC_IteratorCommand.h"
#include "DD_DropMode.h"

#include <memory>
#include <utility>
#include <vector>

class DC_ReplaceCellsCommand : public DC_IteratorCommand
{
public:
    DC_ReplaceCellsCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                           DD_DropMode options, const AS_DopeSheetId& scene);
    ~DC_ReplaceCellsCommand() override;

    // Takes it, deleting an earlier one.
    void SetEmbeddedCommand(UT_Command* command) { m_embedded.reset(command); }
    UT_Command* GetEmbeddedCommand() const { return m_embedded.get(); }

    void RestoreContext() override;
    UT_Command* Execute() override;
    unsigned int GetSize() override;

private:
    AS_CellIterator m_global; // the program's selection when made
    DD_DropMode m_options;
    std::unique_ptr<DB_MemFile> m_cells;
    std::unique_ptr<UT_Command> m_embedded;
    // Each column's stored cell count when made: cells written back over
    // a selection that reached past an element's end must not lengthen it.
    std::vector<std::pair<AS_COVisIdx, long>> m_cellCounts;
};
