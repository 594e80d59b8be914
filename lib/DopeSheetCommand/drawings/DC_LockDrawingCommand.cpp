#include "DC_LockDrawingCommand.h"

#include "AS_DopeSheetNotifProxy.h"
#include "AS_DrawingLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_DrawingEdits.h"
#include "DC_DrawingSelection.h"

DC_LockDrawingCommand::DC_LockDrawingCommand(CAnimationSetObj* project, bool notify, bool lock,
                                             const AS_CellIterator& iterator, const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_lock(lock)
{
}

UT_Command* DC_LockDrawingCommand::Execute()
{
    DC_DrawingSelection selection;
    selection.BuildSelectionFromIterator(m_iterator, false);
    bool first = true;
    for (auto it = selection.BeginDrawing(); it != selection.EndDrawing(); ++it) {
        CDopeSheetObj* scene = m_project ? m_project->GetDopeSheet(it->GetKey().sceneId) : nullptr;
        AS_DrawingLevelObj* element = DC_DrawingElement(scene, it->GetKey());
        if (!element)
            continue;
        element->LockDrawing(it->GetKey().drawingId, m_lock);
        // One announcement for the whole set.
        if (first && m_notify) {
            SelectInProgram(m_iterator);
            if (AS_DopeSheetNotifProxy* hub = Announcer())
                hub->NotifyDrawingLevel(nullptr, AS_DopeSheetUpdateData::eDrawingLockChanged, it->GetKey(),
                                        *scene, element, element->GetDrawing(it->GetKey().drawingId));
        }
        first = false;
    }
    return new DC_LockDrawingCommand(m_project, m_notify, !m_lock, m_iterator, GetSceneId());
}
