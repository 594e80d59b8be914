#pragma once
// Locks or unlocks against editing the drawings the iterator's selection
// shows. The reverse does the opposite.

#include "DC_IteratorCommand.h"

class DC_LockDrawingCommand : public DC_IteratorCommand
{
public:
    DC_LockDrawingCommand(CAnimationSetObj* project, bool notify, bool lock, const AS_CellIterator& iterator,
                          const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    bool m_lock;
};
