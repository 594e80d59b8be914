/*
 * Puts off creating a command until the first event arrives, then hands it to the undo manager on
 * destruction, or runs and discards it in Cancel.
 */
#include "DT_UndoListener.h"

#include "DB_MemFile.h"
#include "DT_CommandDrawing.h"
#include "DT_VectorDrawingCommand.h"
#include "UT_UndoRedoManager.h"

DT_UndoListener::DT_UndoListener(UT_String const& label, DT_ToolServices& manager, UT_UndoRedoManager& undo,
                                 DB_MemFile* snapshot)
    : m_label(label), m_snapshot(snapshot), m_manager(manager), m_undo(undo)
{
}

DT_UndoListener::DT_UndoListener(UT_String const& label, DT_ToolServices& manager, UT_UndoRedoManager& undo)
    : DT_UndoListener(label, manager, undo, DT_VectorDrawingCommand::StoreCurrentToolSelection(manager))
{
}

DT_UndoListener::~DT_UndoListener()
{
    if (m_command && !m_command->GetRecords().empty())
        m_undo.AddUndo(m_command.release(), m_label);
}

void DT_UndoListener::Cancel()
{
    // Moved out first, so that the destructor finds no command left to file; the reverse command
    // that Execute returns is deleted, so nothing can be redone.
    const std::unique_ptr<DT_VectorDrawingCommand> command = std::move(m_command);
    if (command && !command->GetRecords().empty())
        delete command->Execute();
}

void DT_UndoListener::Notify(GR_VectorDrawingObj const& drawing, UT_Node const& node, Event const& event)
{
    // The snapshot passes to the command with the first event, and m_snapshot is empty from then
    // on.
    if (!m_command)
        m_command = std::make_unique<DT_VectorDrawingCommand>(m_snapshot.release(),
                                                              DT_CommandDrawing::CurrentSceneId(), true);
    m_command->AddEvent(drawing, node, event);
}
