#pragma once
// Puts stored cells back: the cells of the selection are stored when the
// command is made and pasted at the selection when it runs. The reverse is
// what the paste gives: the snapshot of the cells it wrote over.

#include "DB_MemFile.h"
#include "DC_IteratorCommand.h"
#include "DD_DropMode.h"

#include <memory>

class DD_DragMode;

class DC_AddCellsCommand : public DC_IteratorCommand
{
public:
    DC_AddCellsCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                       const DD_DropMode& options, const DD_DragMode& mode, const AS_DopeSheetId& scene);
    ~DC_AddCellsCommand() override;

    UT_Command* Execute() override;
    unsigned int GetSize() override;

private:
    std::unique_ptr<DB_MemFile> m_cells; // none when nothing was stored
    DD_DropMode m_options;
};
