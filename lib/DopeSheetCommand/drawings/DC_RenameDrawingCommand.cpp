#include "DC_RenameDrawingCommand.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DrawingLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"

DC_RenameDrawingCommand::DC_RenameDrawingCommand(CAnimationSetObj* project, bool notify, AS_DopeSheetId scene,
                                                 DopeSheetLevelId element, DopeSheetDrawingId drawing,
                                                 const UT_String& suffix, const AS_CellIterator& iterator,
                                                 const AS_DopeSheetId& context)
    : DC_IteratorCommand(project, notify, iterator, context), m_suffix(suffix), m_drawing(drawing),
      m_element(element), m_drawingScene(scene)
{
}

UT_Command* DC_RenameDrawingCommand::Execute()
{
    CDopeSheetObj* scene = m_project ? m_project->GetDopeSheet(m_drawingScene) : nullptr;
    auto* element = scene ? dynamic_cast<AS_DrawingLevelObj*>(scene->GetLevelPtr(m_element)) : nullptr;
    AS_DopeSheetDrawingObj* drawing = element ? element->GetDrawing(m_drawing) : nullptr;
    if (!drawing)
        return nullptr;
    const UT_String old = drawing->GetNameSuffix();
    drawing->Rename(m_suffix);
    if (AS_DopeSheetNotifProxy* hub = Announcer()) {
        if (AS_GlobalCellIteratorObservable.GetDopeSheet() == scene)
            AS_GlobalCellIteratorObservable.CopySelection(m_iterator);
        const AS_DrawingKey key{m_drawingScene, DopeSheetLevelId(element->GetCommonLevelId().GetValue()),
                                m_drawing};
        hub->NotifyDrawingLevel(nullptr, AS_DopeSheetUpdateData::eDrawingNameChanged, key, *scene, element,
                                drawing);
    }
    return new DC_RenameDrawingCommand(m_project, m_notify, m_drawingScene, m_element, m_drawing, old,
                                       m_iterator, GetSceneId());
}
