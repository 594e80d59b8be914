#include "DT_UndoListener.h"

#include "AS_DopeSheetDrawingObj.h"
#include "DB_MemFile.h"
#include "DT_VectorDrawingCommand.h"
#include "GR_VectorDrawingObj.h"
#include "UT_UndoRedoManager.h"

DT_UndoListener::DT_UndoListener(UT_String const& label, CAnimationSetObj* project,
                                 AS_DrawingKey const& drawing, UT_UndoRedoManager* undo,
                                 UT_SharedPtr<DB_MemFile> snapshot)
    : m_label(label), m_project(project), m_drawing(drawing), m_undo(undo), m_snapshot(std::move(snapshot))
{
    if (AS_DopeSheetDrawingObj* record = DT_VectorDrawingCommand::FindDrawing(project, drawing))
        m_before =
            DT_VectorDrawingCommand::Copy(dynamic_cast<GR_VectorDrawingObj const*>(record->GetDrawingObj()));
}

DT_UndoListener::~DT_UndoListener()
{
    if (m_events == 0 || !m_undo || !m_before)
        return;
    m_undo->AddUndo(new DT_VectorDrawingCommand(m_project, m_drawing, std::move(m_before)), m_label);
}

void DT_UndoListener::Notify(GR_VectorDrawingObj const&, UT_Node const&, Event const&)
{
    ++m_events;
}
