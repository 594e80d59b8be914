#include "DC_RemoveDrawingCommand.h"

#include "AS_DopeSheetNotifProxy.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DC_DrawingEdits.h"
#include "DC_DrawingSelection.h"
#include "DC_UnRemoveDrawingCommand.h"

namespace {
// The command's own fields beside its stream.
constexpr unsigned int kRemoveDrawingSize = 88;
} // namespace

DC_RemoveDrawingCommand::DC_RemoveDrawingCommand(CAnimationSetObj* project, bool notify,
                                                 const AS_CellIterator& iterator, const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene)
{
    DC_DrawingSelection selection;
    selection.BuildSelectionFromIterator(iterator, true);
    Write(selection);
}

DC_RemoveDrawingCommand::DC_RemoveDrawingCommand(CAnimationSetObj* project,
                                                 const DC_DrawingSelection& selection, bool notify,
                                                 const AS_CellIterator& iterator, const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene)
{
    Write(selection);
}

DC_RemoveDrawingCommand::~DC_RemoveDrawingCommand() = default;

void DC_RemoveDrawingCommand::Write(const DC_DrawingSelection& selection)
{
    m_stream = std::make_unique<DB_MemFile>();
    CPersistentStore store(m_stream.get(), true);
    store << selection;
    selection.StoreDrawings(store);
}

unsigned int DC_RemoveDrawingCommand::GetSize()
{
    return m_stream->GetLength() + kRemoveDrawingSize;
}

UT_Command* DC_RemoveDrawingCommand::Execute()
{
    m_stream->Reset();
    CPersistentStore store(m_stream.get(), true);
    DC_DrawingSelection selection;
    store >> selection;
    selection.LoadDrawings(store);
    auto reverse =
        std::make_unique<DC_UnRemoveDrawingCommand>(m_project, selection, m_notify, m_iterator, GetSceneId());
    SelectInProgram(m_iterator);
    AS_DopeSheetNotifProxy* hub = Announcer();
    for (auto it = selection.BeginDrawing(); it != selection.EndDrawing(); ++it)
        if (CDopeSheetObj* scene = m_project ? m_project->GetDopeSheet(it->GetKey().sceneId) : nullptr)
            DC_RemoveDrawingWithCells(*scene, *it, hub, GetSceneId());
    AnnounceTiming(AS_DopeSheetUpdateData::eTimingChanged, m_iterator);
    return reverse.release();
}
