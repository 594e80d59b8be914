/*
 * Serves the rename fields from the current project, which is read from CAnimationSetObj::s_pAS at
 * each call, so a change of project needs no notice here.
 */
#include "DS_ElementRenamer.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_RenameLevelCommand.h"

// Without a project or scene no name counts as taken.
bool DS_ElementRenamer::HasLevelNamed(const UT_String& name) const
{
    const CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    const CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    return scene && scene->CheckLevelName(name);
}

UT_UndoRedoManager* DS_ElementRenamer::GetUndoManager()
{
    return CAnimationSetObj::s_pAS ? CAnimationSetObj::s_pAS->GetUndoRedoManager() : nullptr;
}

// The scene comes from the project but the element from the global cell position. The command is
// returned unexecuted and belongs to the caller.
std::unique_ptr<UT_Command> DS_ElementRenamer::MakeRenameCommand(const UT_String& name)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    const CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    const AS_DopeSheetLevelObj* level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    if (!scene || !level)
        return nullptr;
    return std::make_unique<DC_RenameLevelCommand>(project, true, level->GetLevelId(), name,
                                                   scene->GetDopeSheetId());
}
