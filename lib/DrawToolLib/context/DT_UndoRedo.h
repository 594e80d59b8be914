#pragma once
// Records the events of one drawing edit as one undo step: between Begin
// and End every change of the bound drawing access goes into one command,
// filed on the current context's undo manager under the label when it holds
// an event. Begin and End alternate; brackets do not nest. One per manager.

#include "UT_String.h"

#include <memory>

class DB_MemFile;
class DT_ToolServices;
class DT_UndoListener;
class GR_DrawingAccess;

class DT_UndoRedo
{
public:
    explicit DT_UndoRedo(DT_ToolServices& manager);
    ~DT_UndoRedo();
    DT_UndoRedo(const DT_UndoRedo&) = delete;
    DT_UndoRedo& operator=(const DT_UndoRedo&) = delete;

    void Bind(GR_DrawingAccess& access) { m_access = &access; }
    // The step keeps the current tool's selection, or the snapshot given.
    void BeginUndo(UT_String const& label);
    void BeginUndo(UT_String const& label, DB_MemFile* snapshot);
    void EndUndo();
    // Closes the bracket taking back everything it recorded.
    void CancelUndo();

private:
    DT_ToolServices& m_manager;
    std::unique_ptr<DT_UndoListener> m_listener;
    GR_DrawingAccess* m_access = nullptr;
    GR_DrawingAccess* m_listened = nullptr;
};
