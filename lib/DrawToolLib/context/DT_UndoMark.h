#pragma once
// One undo mark on the context's undo manager: what is filed while it is
// open becomes one step, under the label it is closed with (untitled when it
// goes unclosed, as when an edit throws).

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
