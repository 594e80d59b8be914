/*
 * Empties the drawings of a selection and returns a command holding what is needed to fill them
 * again. Both constructors write the selection into a memory stream, and Execute reads it back, so
 * the command keeps drawing keys and no pointers to drawings. Execute then builds the reverse,
 * empties the drawings one by one and sends a closing announcement.
 */
#include "DC_ClearDrawingCommand.h"

#include "AS_DopeSheetNotifProxy.h"
#include "AS_DrawingLevelObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DC_DrawingEdits.h"
#include "DC_DrawingSelection.h"
#include "DC_UnClearDrawingCommand.h"

namespace {
// The command's own fields beside its stream.
constexpr unsigned int kClearDrawingSize = 88;
} // namespace

DC_ClearDrawingCommand::DC_ClearDrawingCommand(CAnimationSetObj* project, bool notify,
                                               const AS_CellIterator& iterator, AS_DopeSheetId scene)
    : DC_IteratorCommand(project, notify, iterator, scene)
{
    DC_DrawingSelection selection;
    // The cells showing the drawings are not gathered, since emptying a drawing leaves them alone.
    selection.BuildSelectionFromIterator(iterator, false);
    Write(selection);
}

DC_ClearDrawingCommand::DC_ClearDrawingCommand(CAnimationSetObj* project,
                                               const DC_DrawingSelection& selection, bool notify,
                                               const AS_CellIterator& iterator, AS_DopeSheetId scene)
    : DC_IteratorCommand(project, notify, iterator, scene)
{
    Write(selection);
}

DC_ClearDrawingCommand::~DC_ClearDrawingCommand() = default;

void DC_ClearDrawingCommand::Write(const DC_DrawingSelection& selection)
{
    m_stream = std::make_unique<DB_MemFile>();
    CPersistentStore store(m_stream.get(), true);
    store << selection;
}

unsigned int DC_ClearDrawingCommand::GetSize()
{
    return m_stream->GetLength() + kClearDrawingSize;
}

UT_Command* DC_ClearDrawingCommand::Execute()
{
    // The stream was last used for writing, or by an earlier Execute, so it is reset before
    // reading.
    m_stream->Reset();
    CPersistentStore store(m_stream.get(), true);
    DC_DrawingSelection selection;
    store >> selection;
    // Built before the loop, while the drawings still have their content.
    auto reverse =
        std::make_unique<DC_UnClearDrawingCommand>(m_project, selection, m_notify, m_iterator, GetSceneId());
    CDopeSheetObj* scene = m_iterator.GetDopeSheet();
    AS_DopeSheetNotifProxy* hub = Announcer();
    for (auto it = selection.BeginDrawing(); it != selection.EndDrawing(); ++it) {
        // A null scene gives a null element, so the uses of *scene below are reached only with a
        // real one. A drawing that is gone is skipped and the rest are still emptied.
        AS_DrawingLevelObj* element = DC_DrawingElement(scene, it->GetKey());
        AS_DopeSheetDrawingObj* drawing = element ? element->GetDrawing(it->GetKey().drawingId) : nullptr;
        if (!drawing)
            continue;
        if (hub)
            hub->NotifyDrawingLevel(nullptr, AS_DopeSheetUpdateData::eDrawingAboutToBeDeleted, it->GetKey(),
                                    *scene, element, drawing);
        drawing->DeleteDrawing();
    }
    SelectInProgram(m_iterator);
    // One announcement closes the whole set, which is why its key is empty and it names no element
    // or drawing.
    if (hub && scene)
        hub->NotifyDrawingLevel(nullptr, AS_DopeSheetUpdateData::eDrawingDeleted, AS_DrawingKey(), *scene,
                                nullptr, nullptr);
    return reverse.release();
}
