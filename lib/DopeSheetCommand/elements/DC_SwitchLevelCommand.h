#pragma once
// Moves elements in the composition order, and puts back a stored order.
// A re-switch snapshots the order when made: a caller that changes the
// order directly builds one first and records it as the undo of its change.

#include "DC_IteratorCommand.h"

#include <memory>
#include <vector>

class AS_DopeSheetObserverInterface;
class DB_MemFile;

class DC_SwitchLevelCommand : public DC_IteratorCommand
{
public:
    // The ids give the size of the block that starts at node from; the
    // sender is not told (not owned).
    DC_SwitchLevelCommand(CAnimationSetObj* project, bool notify, AS_CellIterator& iterator,
                          std::vector<DopeSheetLevelId>& ids, int from, int to,
                          AS_DopeSheetObserverInterface* sender, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    AS_DopeSheetObserverInterface* m_sender;
    std::vector<DopeSheetLevelId> m_ids;
    int m_from;
    int m_to;
};

class DC_ReSwitchLevelCommand : public DC_IteratorCommand
{
public:
    DC_ReSwitchLevelCommand(CAnimationSetObj* project, bool notify, AS_CellIterator iterator,
                            const AS_DopeSheetId& scene);
    ~DC_ReSwitchLevelCommand() override;

    UT_Command* Execute() override;
    unsigned int GetSize() override;

private:
    std::unique_ptr<DB_MemFile> m_order;
};
