#pragma once
// Records one drawing edit as one undo step. It copies the drawing as it is
// when the bracket opens, counts the change events of the drawing access
// while it is registered, and when it goes adds a DT_VectorDrawingCommand
// that puts the copy back, under its label, if anything changed.

#include "AS_DrawingKey.h"
#include "GR_DrawingAccess.h"
#include "UT_SharedPtr.h"
#include "UT_String.h"

#include <memory>

class CAnimationSetObj;
class DB_MemFile;
class GR_VectorDrawingObj;
class UT_UndoRedoManager;

class DT_UndoListener : public GR_DrawingAccess::GR_Listener
{
public:
    // snapshot: the current tool's selection as the step restores it (may be none).
    DT_UndoListener(UT_String const& label, CAnimationSetObj* project, AS_DrawingKey const& drawing,
                    UT_UndoRedoManager* undo, UT_SharedPtr<DB_MemFile> snapshot);
    ~DT_UndoListener() override;

    void Notify(GR_VectorDrawingObj const& drawing, UT_Node const& node, Event const& event) override;
    unsigned GetEventCount() const { return m_events; }

private:
    UT_String m_label;
    CAnimationSetObj* m_project;
    AS_DrawingKey m_drawing;
    UT_UndoRedoManager* m_undo;
    UT_SharedPtr<DB_MemFile> m_snapshot;
    std::unique_ptr<GR_VectorDrawingObj> m_before;
    unsigned m_events = 0;
};
