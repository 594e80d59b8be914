/*
 * Runs one change on the pen list and returns the command that undoes it, built before the list
 * changes. The list changes first and the editor, if it still exists, is told afterwards. A null
 * list, an unknown kind or a pen that isn't found gives null and leaves the list alone.
 */
#include "EditPenListCommand.h"

#include "CPenStyleEditorDlg.h"
#include "CPenStyleList.h"
#include "GR_PenStyleManager.h"

EditPenListCommand::EditPenListCommand(const CPenStyle& pen, CPenStyleList* list, CPenStyleEditorDlg* editor,
                                       enCommandListType kind, int index, const AS_DopeSheetId& scene)
    : m_pen(pen), m_list(list), m_editor(editor), m_kind(kind), m_index(index), m_context(scene)
{
}

UT_Command* EditPenListCommand::Execute()
{
    if (!m_list)
        return nullptr;
    if (m_kind == eAddPen) {
        const int size = static_cast<int>(m_list->Size());
        // With 3 pens, -1 and 7 both become 3, the append position, so the reverse holds a real
        // place.
        const int index = m_index < 0 || m_index > size ? size : m_index;
        auto* reverse =
            new EditPenListCommand(m_pen, m_list, m_editor, eDeletePen, index, m_context.GetSceneId());
        m_list->AddPen(m_pen, static_cast<unsigned int>(index));
        if (m_editor)
            m_editor->OnAddCommandExecute(m_pen, index);
        return reverse;
    }
    if (m_kind == eDeletePen) {
        const auto found = m_list->Find(m_pen);
        if (found == m_list->End())
            return nullptr;
        const int index = static_cast<int>(found - m_list->Begin());
        // A copy, because it is still used after the entry has left the list.
        const CPenStyle removed = **found;
        auto* reverse =
            new EditPenListCommand(removed, m_list, m_editor, eAddPen, index, m_context.GetSceneId());
        m_list->RemovePen(static_cast<unsigned int>(index));
        if (m_editor)
            m_editor->OnDeleteCommandExecute(index);
        GR_GlobalPenStyleManager.styleWasDelete(removed);
        return reverse;
    }
    return nullptr;
}
