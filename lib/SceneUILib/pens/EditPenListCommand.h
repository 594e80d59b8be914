#pragma once
// Adds a pen to the project's pen list or deletes one; the reverse does the
// other at the same place. The pen editor is told so that it selects the
// pen now at that place. The editor is held weakly: the tabs window that
// owns it may be rebuilt while the step is still in the undo history, and
// the list then changes without it.

#include "AS_DopeSheetId.h"
#include "CPenStyle.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"

#include <QPointer>

class CPenStyleEditorDlg;
class CPenStyleList;

class EditPenListCommand : public UT_Command
{
public:
    enum enCommandListType : int { eAddPen = 0, eDeletePen = 1 };

    // An add at index -1 appends; a delete finds the pen by its settings.
    EditPenListCommand(const CPenStyle& pen, CPenStyleList* list, CPenStyleEditorDlg* editor,
                       enCommandListType kind, int index, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }

private:
    CPenStyle m_pen;
    CPenStyleList* m_list;
    QPointer<CPenStyleEditorDlg> m_editor;
    enCommandListType m_kind;
    int m_index;
    GUT_CommandContext m_context;
};
