#pragma once
// Removes the drawing of one cell: the cell at the iterator's position is
// emptied, and the drawing's record goes when no other cell of the element
// shows it. The reverse puts record and cell back. The drawing tools add it
// unexecuted as the undo step of a drawing they created.

#include "AS_CellIterator.h"
#include "AS_LevelIds.h"
#include "UT_Command.h"

class CAnimationSetObj;

class DC_RemoveDrawingCommand : public UT_Command
{
public:
    // announce: the timing change is told through the project's hub.
    DC_RemoveDrawingCommand(CAnimationSetObj* project, bool announce, AS_CellIterator iterator,
                            AS_DopeSheetId scene);

    UT_Command* Execute() override;

private:
    CAnimationSetObj* m_project;
    bool m_announce;
    AS_CellIterator m_iterator;
    AS_DopeSheetId m_scene;
};
