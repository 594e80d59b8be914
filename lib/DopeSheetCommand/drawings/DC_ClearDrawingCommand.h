#pragma once
// Empties the content of drawings; the drawings and their cells stay. The
// reverse puts the content back.

#include "DB_MemFile.h"
#include "DC_IteratorCommand.h"

#include <memory>

class DC_DrawingSelection;

class DC_ClearDrawingCommand : public DC_IteratorCommand
{
public:
    // The drawings the iterator's selection shows.
    DC_ClearDrawingCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                           AS_DopeSheetId scene);
    DC_ClearDrawingCommand(CAnimationSetObj* project, const DC_DrawingSelection& selection, bool notify,
                           const AS_CellIterator& iterator, AS_DopeSheetId scene);
    ~DC_ClearDrawingCommand() override;

    UT_Command* Execute() override;
    unsigned int GetSize() override;

private:
    void Write(const DC_DrawingSelection& selection);

    // The selection.
    std::unique_ptr<DB_MemFile> m_stream;
};
