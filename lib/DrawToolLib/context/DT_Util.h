#pragma once
// Undo recording that tools keep for themselves: a listener whose command
// the tool takes back (to revert its last change and apply it again within
// one step), and the command slot with which a tool stores such a command
// with its selection.

#include "GR_DrawingAccess.h"

#include <memory>

class CPersistentStore;
class DT_VectorDrawingCommand;
class UT_Command;

namespace DT_Util {

// Records like the undo bracket, but keeps the command for its owner.
class UndoListener : public GR_DrawingAccess::GR_Listener
{
public:
    UndoListener();
    ~UndoListener() override;

    UndoListener(UndoListener const&) = delete;
    UndoListener& operator=(UndoListener const&) = delete;

    void Notify(GR_VectorDrawingObj const& drawing, UT_Node const& node, Event const& event) override;
    // The command, now the caller's; none when nothing was recorded.
    DT_VectorDrawingCommand* Retrieve();

private:
    std::unique_ptr<DT_VectorDrawingCommand> m_command;
};

// A command slot: i32 0 for none, i32 1 and the command for a drawing
// command, u32 n and n slots for a group of two or more (a group of one is
// its member). Commands of other kinds are stored as none.
void StoreCommand(CPersistentStore& store, UT_Command const* command);
// The command of a slot, owned by the caller; damaged data throws DB_Exception.
UT_Command* LoadCommand(CPersistentStore& store);

} // namespace DT_Util
