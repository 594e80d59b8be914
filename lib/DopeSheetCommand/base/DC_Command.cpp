/*
 * Gives the undoable commands their tie to project and scene, and runs those that may change
 * nothing. The scene is kept as an id and looked up in the project at each use, so no pointer to a
 * scene object is held between undo and redo. Announcements to the hub pass through Announcer,
 * which joins the notify flag with the check for a project.
 */
#include "DC_Command.h"

#include "AS_CellIterator.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_ProjectLink.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "UT_ComplexCommand.h"
#include "UT_UndoRedoManager.h"

#include <memory>

DC_Command::DC_Command(CAnimationSetObj* project, bool notify, const AS_DopeSheetId& scene)
    : m_project(project), m_notify(notify), m_context(scene)
{
}

void DC_Command::RestoreContext()
{
    // The command's own project, current or not.
    if (m_project && m_project->GetProjectLink())
        m_project->GetProjectLink()->RestoreScene(m_context.GetSceneId());
}

void DC_Command::InitCellIterator(AS_CellIterator& iterator) const
{
    CDopeSheetObj* scene = GetScene();
    iterator.InitializeOnlyCompOrder(scene, scene ? scene->GetSPCompositionOrder() : nullptr);
}

CDopeSheetObj* DC_Command::GetScene() const
{
    return m_project ? m_project->GetDopeSheet(m_context.GetSceneId()) : nullptr;
}

AS_DopeSheetNotifProxy* DC_Command::Announcer() const
{
    return m_notify && m_project ? m_project->GetDopeSheetNotifProxy() : nullptr;
}

void DC_Command::AnnounceTiming(AS_DopeSheetUpdateData::enNotifKind kind,
                                const AS_CellIterator& iterator) const
{
    if (AS_DopeSheetNotifProxy* hub = Announcer())
        hub->NotifyTiming(nullptr, kind, iterator);
}

void DC_Command::SelectInProgram(const AS_CellIterator& iterator) const
{
    // Needs no project, unlike the hub announcements: the selection is one object for the whole
    // program.
    if (m_notify)
        AS_GlobalCellIteratorObservable.CopySelection(iterator);
}

AS_DopeSheetLevelObj* DC_FindLevel(const CDopeSheetObj& scene, DopeSheetLevelId id)
{
    // The scene can still give out a deleted level for its id, hence the second check.
    AS_DopeSheetLevelObj* level = scene.GetLevelPtr(id);
    return level && !scene.IsLevelDeleted(id) ? level : nullptr;
}

bool DC_ExecuteAndAddUndo(UT_Command& command, UT_UndoRedoManager& undo, const UT_String& label)
{
    std::unique_ptr<UT_Command> reverse(command.Execute());
    // A group whose members all did nothing gives an empty group back: a
    // step that would undo nothing.
    const auto* group = dynamic_cast<const UT_ComplexCommand*>(reverse.get());
    // An empty group with an update command still counts as a step. On false, the unique_ptr
    // destroys the reverse here.
    if (!reverse || (group && group->IsEmpty() && !group->GetUpdateCommand()))
        return false;
    undo.AddUndo(reverse.release(), label);
    return true;
}
