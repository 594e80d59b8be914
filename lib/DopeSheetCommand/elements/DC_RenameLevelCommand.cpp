/*
 * Renames an element, or sets the note of an element or of a single cell, and hands back a command
 * of the same type holding the former text. Running that one makes the same exchange again, so
 * undo and redo alternate between the two texts. The two element commands look their target up by
 * id at each run, while the cell command acts at its iterator's position.
 */
#include "DC_RenameLevelCommand.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DrawingLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"

DC_RenameLevelCommand::DC_RenameLevelCommand(CAnimationSetObj* project, bool notify,
                                             const DopeSheetLevelId& id, const UT_String& name,
                                             const AS_DopeSheetId& scene)
    : DC_Command(project, notify, scene), m_id(id), m_name(name)
{
}

UT_Command* DC_RenameLevelCommand::Execute()
{
    CDopeSheetObj* scene = GetScene();
    AS_DopeSheetLevelObj* element = scene ? DC_FindLevel(*scene, m_id) : nullptr;
    if (!element)
        return nullptr;
    // Copied before the rename, since the reverse that needs it is built only once the rename has
    // succeeded.
    const UT_String before = element->GetLevelName();
    // A name another element holds is refused: both would write one drawing file.
    if (!scene->RenameLevel(m_id, m_name))
        return nullptr;
    auto* reverse = new DC_RenameLevelCommand(m_project, m_notify, m_id, before, GetSceneId());
    if (AS_DopeSheetNotifProxy* hub = Announcer())
        hub->NotifyLevel(nullptr, AS_DopeSheetUpdateData::eLevelNameChanged, *scene, element);
    return reverse;
}

DC_ModifyElementNoteCommand::DC_ModifyElementNoteCommand(CAnimationSetObj* project, const UT_String& note,
                                                         DopeSheetLevelId id, const AS_DopeSheetId& scene)
    : DC_Command(project, true, scene), m_note(note), m_id(id)
{
}

UT_Command* DC_ModifyElementNoteCommand::Execute()
{
    CDopeSheetObj* scene = GetScene();
    AS_DopeSheetLevelObj* element = scene ? DC_FindLevel(*scene, m_id) : nullptr;
    if (!element)
        return nullptr;
    // Built first, because it reads the note that the next call replaces.
    auto* reverse = new DC_ModifyElementNoteCommand(m_project, element->GetAnnotation(), m_id, GetSceneId());
    element->SetAnnotation(m_note);
    if (AS_DopeSheetNotifProxy* hub = Announcer())
        hub->NotifyLevel(nullptr, AS_DopeSheetUpdateData::eLevelNoteChanged, *scene, element);
    return reverse;
}

DC_ModifyCellNoteCommand::DC_ModifyCellNoteCommand(CAnimationSetObj* project, const UT_String& note,
                                                   const AS_CellIterator& iterator,
                                                   const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, true, iterator, scene), m_note(note)
{
}

UT_Command* DC_ModifyCellNoteCommand::Execute()
{
    UT_String old;
    const int frame = m_iterator.GetCurrentFrame();
    // Only a drawing element at frame 0 or later is changed. Otherwise the old text stays as
    // constructed, yet the selection, the announcement and the reverse follow all the same.
    if (auto* element = dynamic_cast<AS_DrawingLevelObj*>(m_iterator.GetCurrentLevelPtr());
        element && frame >= 0) {
        old = element->GetCellAnnotation(frame);
        element->SetCellAnnotation(frame, m_note);
    }
    SelectInProgram(m_iterator);
    AnnounceTiming(AS_DopeSheetUpdateData::eCellNoteChanged, m_iterator);
    return new DC_ModifyCellNoteCommand(m_project, old, m_iterator, GetSceneId());
}
