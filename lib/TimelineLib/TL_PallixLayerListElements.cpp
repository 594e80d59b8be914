// Element edits from the timeline: the current element cloned or
// duplicated. A clone may fail and give no reverse, so the command runs
// here and only a reverse it gives joins the undo list: a failed edit
// leaves the history as it was.

#include "AS_CellIteratorObservable.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_CreateLevelCommand.h"
#include "TL_PallixLayerList.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <memory>

namespace {

bool TL_RecordElementEdit(CAnimationSetObj* project, UT_Command& command, const char* labelId)
{
    std::unique_ptr<UT_Command> reverse(command.Execute());
    if (!reverse)
        return false;
    project->GetUndoRedoManager()->AddUndo(std::move(reverse),
                                           UT_LoadString(UT_String(labelId), "TL_Strings"));
    return true;
}

} // namespace

bool TL_PallixLayerList::CloneSelection()
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!scene)
        return false;
    DC_CloneLevelCommand command(m_project, true, AS_GlobalCellIteratorObservable, scene->GetDopeSheetId(),
                                 AS_GlobalCellIteratorObservable.GetCurrentLevelId());
    return TL_RecordElementEdit(m_project, command, "IDS_TL_CLONE_ELEMENT");
}

bool TL_PallixLayerList::DuplicateSelection()
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!scene)
        return false;
    DC_DuplicateLevelCommand command(m_project, true, AS_GlobalCellIteratorObservable,
                                     scene->GetDopeSheetId(),
                                     AS_GlobalCellIteratorObservable.GetCurrentLevelId());
    return TL_RecordElementEdit(m_project, command, "IDS_TL_DUPLICATE_ELEMENT");
}
