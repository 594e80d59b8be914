#include "DC_UnClearDrawingCommand.h"

#include "AS_DopeSheetNotifProxy.h"
#include "AS_DrawingLevelObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DC_ClearDrawingCommand.h"
#include "DC_DrawingEdits.h"
#include "DC_DrawingSelection.h"
#include "GR_DrawingObj.h"

#include <memory>

namespace {
// The command's own fields beside its stream.
constexpr unsigned int kUnClearDrawingSize = 88;
} // namespace

DC_UnClearDrawingCommand::DC_UnClearDrawingCommand(CAnimationSetObj* project,
                                                   const DC_DrawingSelection& selection, bool notify,
                                                   const AS_CellIterator& iterator,
                                                   const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_stream(std::make_unique<DB_MemFile>())
{
    CPersistentStore store(m_stream.get(), true);
    store << selection;
    CDopeSheetObj* owner = iterator.GetDopeSheet();
    for (auto it = selection.BeginDrawing(); it != selection.EndDrawing(); ++it) {
        AS_DrawingLevelObj* element = DC_DrawingElement(owner, it->GetKey());
        AS_DopeSheetDrawingObj* drawing = element ? element->GetDrawing(it->GetKey().drawingId) : nullptr;
        const GR_DrawingObj* content = drawing ? drawing->GetDrawingObj() : nullptr;
        if (!content) {
            store << 0;
            continue;
        }
        store.SetColorContext(element->GetPalettes(), owner->GetDopeSheetId());
        store << 1;
        content->StoreObject(store);
    }
}

DC_UnClearDrawingCommand::~DC_UnClearDrawingCommand() = default;

unsigned int DC_UnClearDrawingCommand::GetSize()
{
    return m_stream->GetLength() + kUnClearDrawingSize;
}

UT_Command* DC_UnClearDrawingCommand::Execute()
{
    m_stream->Reset();
    CPersistentStore store(m_stream.get(), true);
    CDopeSheetObj* scene = m_iterator.GetDopeSheet();
    if (scene)
        store.SetColorContext(scene->GetPalList(), scene->GetDopeSheetId());
    DC_DrawingSelection selection;
    store >> selection;
    AS_DopeSheetNotifProxy* hub = Announcer();
    for (auto it = selection.BeginDrawing(); it != selection.EndDrawing(); ++it) {
        int flag = 0;
        store >> flag;
        if (flag != 1)
            continue;
        AS_DrawingLevelObj* element = DC_DrawingElement(scene, it->GetKey());
        if (element)
            store.SetColorContext(element->GetPalettes(), scene->GetDopeSheetId());
        std::unique_ptr<CPersistentObjBase> object(store.LoadDynamic());
        auto* content = dynamic_cast<GR_DrawingObj*>(object.get());
        AS_DopeSheetDrawingObj* drawing = element ? element->GetDrawing(it->GetKey().drawingId) : nullptr;
        if (!content || !drawing)
            continue;
        object.release();
        drawing->SetDrawingObj(content);
        if (hub)
            hub->NotifyDrawingLevel(nullptr, AS_DopeSheetUpdateData::eDrawingContentSet, it->GetKey(), *scene,
                                    element, nullptr);
    }
    if (hub && scene)
        hub->NotifyDrawingLevel(nullptr, AS_DopeSheetUpdateData::eDrawingsRestored, AS_DrawingKey(), *scene,
                                nullptr, nullptr);
    return new DC_ClearDrawingCommand(m_project, selection, m_notify, m_iterator, GetSceneId());
}
