#pragma once
// Puts drawings and their cells back as they were when it was made: each
// drawing is stored with every cell that exposed it; one that was missing
// then is removed again, with its cells. Its reverse is a fresh snapshot of
// the same kind.

#include "DB_MemFile.h"
#include "DC_IteratorCommand.h"

#include <memory>

class DC_DrawingSelection;

class DC_UnRemoveDrawingCommand : public DC_IteratorCommand
{
public:
    // Takes the snapshot of the selection's drawings and cells now.
    DC_UnRemoveDrawingCommand(CAnimationSetObj* project, const DC_DrawingSelection& selection, bool notify,
                              const AS_CellIterator& iterator, const AS_DopeSheetId& scene);
    ~DC_UnRemoveDrawingCommand() override;

    UT_Command* Execute() override;
    unsigned int GetSize() override;

    // Per drawing of the snapshot.
    enum Tag : unsigned short { kMissingElement = 0, kDrawing = 1, kMissingDrawing = 2 };

private:
    // The selection, then per drawing its tag, and for a drawing its record
    // and each of its cells.
    std::unique_ptr<DB_MemFile> m_stream;
};
