#pragma once
// Puts back the content drawings had when it was made (the reverse of a
// clear). Drawings without content then get nothing back.

#include "DB_MemFile.h"
#include "DC_IteratorCommand.h"

#include <memory>

class DC_DrawingSelection;

class DC_UnClearDrawingCommand : public DC_IteratorCommand
{
public:
    // Takes the snapshot of the drawings' contents now.
    DC_UnClearDrawingCommand(CAnimationSetObj* project, const DC_DrawingSelection& selection, bool notify,
                             const AS_CellIterator& iterator, const AS_DopeSheetId& scene);
    ~DC_UnClearDrawingCommand() override;

    UT_Command* Execute() override;
    unsigned int GetSize() override;

private:
    // The selection, then per drawing 1 and its content, or 0.
    std::unique_ptr<DB_MemFile> m_stream;
};
