#pragma once
// Registered on the editing access while a tool's undo bracket is open: every
// event of the bracket goes into one DT_VectorDrawingCommand, which becomes
// one undo step under the tool's label when the listener goes (none when
// nothing was recorded). The step restores the current tool's selection as it
// was when the bracket opened.

#include "GR_DrawingAccess.h"
#include "UT_String.h"

#include <memory>

class DB_MemFile;
class DT_ToolServices;
class DT_VectorDrawingCommand;
class UT_UndoRedoManager;

class DT_UndoListener : public GR_DrawingAccess::GR_Listener
{
public:
    // Takes the snapshot of the tool's selection (may be none).
    DT_UndoListener(UT_String const& label, DT_ToolServices& manager, UT_UndoRedoManager& undo,
                    DB_MemFile* snapshot);
    // Takes the current tool's selection as it is now.
    DT_UndoListener(UT_String const& label, DT_ToolServices& manager, UT_UndoRedoManager& undo);
    ~DT_UndoListener() override;

    DT_UndoListener(DT_UndoListener const&) = delete;
    DT_UndoListener& operator=(DT_UndoListener const&) = delete;

    void Notify(GR_VectorDrawingObj const& drawing, UT_Node const& node, Event const& event) override;
    DT_VectorDrawingCommand const* GetCommand() const { return m_command.get(); }
    // Takes back what was recorded, leaving no step; the listener must no
    // longer listen.
    void Cancel();

private:
    UT_String m_label;
    std::unique_ptr<DT_VectorDrawingCommand> m_command;
    std::unique_ptr<DB_MemFile> m_snapshot;
    DT_ToolServices& m_manager;
    UT_UndoRedoManager& m_undo;
};
