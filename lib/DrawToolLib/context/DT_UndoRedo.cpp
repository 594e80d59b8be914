/*
 * Opens a bracket by creating a listener and registering it on the bound access, and closes it by
 * removing and destroying the listener, whose destructor files the step.
 */
#include "DT_UndoRedo.h"

#include "DB_MemFile.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "DT_UndoListener.h"
#include "DT_VectorDrawingCommand.h"
#include "GR_DrawingAccess.h"

DT_UndoRedo::DT_UndoRedo(DT_ToolServices& manager) : m_manager(manager) {}

DT_UndoRedo::~DT_UndoRedo()
{
    if (m_listener && m_listened)
        m_listened->RemoveListener(m_listener.get());
}

void DT_UndoRedo::BeginUndo(UT_String const& label)
{
    BeginUndo(label, DT_VectorDrawingCommand::StoreCurrentToolSelection(m_manager));
}

void DT_UndoRedo::BeginUndo(UT_String const& label, DB_MemFile* snapshot)
{
    // Takes ownership before the checks, so that the early return frees the snapshot.
    std::unique_ptr<DB_MemFile> owned(snapshot);
    DT_ToolContext* context = m_manager.GetCurrentToolContext();
    UT_UndoRedoManager* undo = context ? context->GetUndoRedoManager() : nullptr;
    if (!m_access || !undo)
        return;
    // A bracket still open is closed here and files its own step before the new one starts.
    EndUndo();
    m_listener = std::make_unique<DT_UndoListener>(label, m_manager, *undo, owned.release());
    // Kept apart from m_access, which Bind may change during the bracket; removal must reach the
    // access that was listened to.
    m_listened = m_access;
    m_listened->AddListener(m_listener.get());
}

void DT_UndoRedo::EndUndo()
{
    if (!m_listener)
        return;
    if (m_listened)
        m_listened->RemoveListener(m_listener.get());
    m_listened = nullptr;
    m_listener.reset();
}

void DT_UndoRedo::CancelUndo()
{
    if (!m_listener)
        return;
    if (m_listened)
        m_listened->RemoveListener(m_listener.get());
    m_listened = nullptr;
    m_listener->Cancel();
    m_listener.reset();
}
