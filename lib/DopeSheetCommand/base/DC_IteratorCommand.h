#pragma once
// A dope-sheet command that keeps a copy of the caller's cell iterator: its
// context also binds that iterator to the scene's current composition order.

#include "AS_CellIterator.h"
#include "DC_Command.h"

class DC_IteratorCommand : public DC_Command
{
public:
    DC_IteratorCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                       const AS_DopeSheetId& scene)
        : DC_Command(project, notify, scene), m_iterator(iterator)
    {
    }

    void RestoreContext() override
    {
        DC_Command::RestoreContext();
        InitCellIterator(m_iterator);
    }

    const AS_CellIterator& GetIterator() const { return m_iterator; }

protected:
    AS_CellIterator m_iterator;
};
