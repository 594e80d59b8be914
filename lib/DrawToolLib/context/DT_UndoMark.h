#pragma once
// One undo mark on the context's undo manager: everything added to the
// manager until Close becomes one step under the label. A mark left open
// (an edit cut short) is closed without a label. Nothing without a manager.

#include "DT_ToolContext.h"
#include "UT_String.h"
#include "UT_UndoRedoManager.h"

class DT_UndoMark
{
public:
    explicit DT_UndoMark(DT_ToolContext& context) : m_undo(context.GetUndoRedoManager())
    {
        if (m_undo)
            m_undo->OpenUndoMark();
    }
    void Close(UT_String const& label)
    {
        if (m_undo)
            m_undo->CloseUndoMark(label, nullptr);
        m_undo = nullptr;
    }
    ~DT_UndoMark() { Close(UT_String()); }

    DT_UndoMark(DT_UndoMark const&) = delete;
    DT_UndoMark& operator=(DT_UndoMark const&) = delete;

private:
    UT_UndoRedoManager* m_undo;
};
