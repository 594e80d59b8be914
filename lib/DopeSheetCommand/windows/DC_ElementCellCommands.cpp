/*
 * Each action tests its conditions, builds its command on the stack with the scene's id and hands
 * it to Run, which executes it and records the undo step under a label. The clone and duplicate
 * rules are static, so they can be asked without an instance. Project and scene are held together
 * or not at all, which is why the actions test the scene alone.
 */
#include "DC_ElementCellCommands.h"

#include "AS_CellIterator.h"
#include "AS_ClonableLevel.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_Command.h"
#include "DC_CreateCellsCommand.h"
#include "DC_CreateLevelCommand.h"
#include "DC_CycleCommand.h"
#include "DC_RemoveCellsCommand.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

namespace {

const AS_ClonableLevel* ClonableAt(const AS_CellIterator& cells)
{
    // Gives null for a level that is not clonable and for no level at all, so the rules need just
    // one test.
    return dynamic_cast<const AS_ClonableLevel*>(cells.GetCurrentLevelPtr());
}

} // namespace

// If either pointer is null both members become null, so a non-null m_scene also vouches for
// m_project.
DC_ElementCellCommands::DC_ElementCellCommands(CAnimationSetObj* project, CDopeSheetObj* scene)
    : m_project(scene ? project : nullptr), m_scene(project ? scene : nullptr)
{
}

bool DC_ElementCellCommands::CanClone(const AS_CellIterator& cells)
{
    const AS_ClonableLevel* level = ClonableAt(cells);
    return level && level->IsClonable();
}

bool DC_ElementCellCommands::CanDuplicate(const AS_CellIterator& cells)
{
    const AS_ClonableLevel* level = ClonableAt(cells);
    return level && level->IsDuplicatable();
}

bool DC_ElementCellCommands::Clone(const AS_CellIterator& cells)
{
    // The rule is tested again here, so a caller that did not ask CanClone first gets false and no
    // command is built.
    if (!m_scene || !CanClone(cells))
        return false;
    DC_CloneLevelCommand clone(m_project, true, cells, m_scene->GetDopeSheetId(), cells.GetCurrentLevelId());
    return Run(clone, "IDS_DC_CLONE_ELEMENT");
}

bool DC_ElementCellCommands::Duplicate(const AS_CellIterator& cells)
{
    if (!m_scene || !CanDuplicate(cells))
        return false;
    DC_DuplicateLevelCommand duplicate(m_project, true, cells, m_scene->GetDopeSheetId(),
                                       cells.GetCurrentLevelId());
    return Run(duplicate, "IDS_DC_DUPLICATE_ELEMENT");
}

bool DC_ElementCellCommands::InsertCells(const AS_CellIterator& cells, unsigned count,
                                         const DD_DropMode& mode, bool withDrawings)
{
    if (!m_scene || count == 0)
        return false;
    DC_CreateCellsCommand create(m_project, true, count, withDrawings, cells, mode,
                                 m_scene->GetDopeSheetId());
    return Run(create, withDrawings ? "IDS_DC_CREATE_NAMED_CELL" : "IDS_DC_ADD_EMPTY_CELL");
}

bool DC_ElementCellCommands::RemoveCells(const AS_CellIterator& cells, DD_DropMode mode)
{
    if (!m_scene)
        return false;
    // mode is a copy, so the caller's own drop mode keeps its setting.
    mode.m_createKeyframe = true;
    DC_RemoveCellsCommand remove(m_project, true, cells, mode, m_scene->GetDopeSheetId(), -1);
    return Run(remove, "IDS_DC_DELETE_CELLS");
}

bool DC_ElementCellCommands::CreateCycle(const AS_CellIterator& cells, int count)
{
    if (!m_scene || count < 1)
        return false;
    DC_CycleCommand cycle(m_project, cells, m_scene->GetDopeSheetId(), count);
    return Run(cycle, "IDS_DC_CREATE_CYCLE");
}

// Uses m_project without a test: call it only after m_scene was found non-null. The command is a
// local of the caller and ends with that call, so it must not be kept beyond it.
bool DC_ElementCellCommands::Run(UT_Command& command, const char* labelId) const
{
    return DC_ExecuteAndAddUndo(command, *m_project->GetUndoRedoManager(),
                                UT_LoadString(UT_String(labelId), "DC_Strings"));
}
