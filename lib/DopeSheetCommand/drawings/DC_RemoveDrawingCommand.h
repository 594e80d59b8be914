#pragma once
// Removes drawings with the cells that expose them: each drawing goes from
// its element (or, when the selection carries its earlier content, takes
// that back) and its cells are left empty. The reverse puts drawings and
// cells back. The drawing tools add one unexecuted as the undo of a drawing
// they created.

#include "DB_MemFile.h"
#include "DC_IteratorCommand.h"

#include <memory>

class DC_DrawingSelection;

class DC_RemoveDrawingCommand : public DC_IteratorCommand
{
public:
    // The drawings the iterator's selection shows, with all their cells.
    DC_RemoveDrawingCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                            const AS_DopeSheetId& scene);
    // The given drawings and stored contents.
    DC_RemoveDrawingCommand(CAnimationSetObj* project, const DC_DrawingSelection& selection, bool notify,
                            const AS_CellIterator& iterator, const AS_DopeSheetId& scene);
    ~DC_RemoveDrawingCommand() override;

    UT_Command* Execute() override;
    unsigned int GetSize() override;

private:
    void Write(const DC_DrawingSelection& selection);

    // The selection, then its stored contents.
    std::unique_ptr<DB_MemFile> m_stream;
};
