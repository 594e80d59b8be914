#include "DC_UnRemoveDrawingCommand.h"

#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DrawingLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetCellObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DC_DrawingEdits.h"
#include "DC_DrawingSelection.h"

namespace {
// The command's own fields beside its stream.
constexpr unsigned int kUnRemoveDrawingSize = 88;
} // namespace

DC_UnRemoveDrawingCommand::DC_UnRemoveDrawingCommand(CAnimationSetObj* project,
                                                     const DC_DrawingSelection& selection, bool notify,
                                                     const AS_CellIterator& iterator,
                                                     const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_stream(std::make_unique<DB_MemFile>())
{
    CPersistentStore store(m_stream.get(), true);
    store << selection;
    for (auto it = selection.BeginDrawing(); it != selection.EndDrawing(); ++it) {
        CDopeSheetObj* owner = project ? project->GetDopeSheet(it->GetKey().sceneId) : nullptr;
        AS_DrawingLevelObj* element = DC_DrawingElement(owner, it->GetKey());
        if (!element) {
            store << static_cast<unsigned short>(kMissingElement);
            continue;
        }
        if (!element->GetDrawing(it->GetKey().drawingId)) {
            store << static_cast<unsigned short>(kMissingDrawing);
            continue;
        }
        store << static_cast<unsigned short>(kDrawing);
        store.SetColorContext(element->GetPalettes(), element->GetDopeSheetId());
        element->StoreDrawing(store, it->GetKey().drawingId);
        for (const DC_DrawingSelection::CellInfo& cell : it->GetCells()) {
            const auto* shown = dynamic_cast<const AS_DrawingLevelObj*>(owner->GetLevelPtr(cell.levelId));
            if (shown)
                shown->StoreCell(store, cell.frame);
            else
                store << CDopeSheetCellObj();
        }
    }
}

DC_UnRemoveDrawingCommand::~DC_UnRemoveDrawingCommand() = default;

unsigned int DC_UnRemoveDrawingCommand::GetSize()
{
    return m_stream->GetLength() + kUnRemoveDrawingSize;
}

UT_Command* DC_UnRemoveDrawingCommand::Execute()
{
    m_stream->Reset();
    CPersistentStore store(m_stream.get(), true);
    DC_DrawingSelection selection;
    store >> selection;
    SelectInProgram(m_iterator);
    auto reverse =
        std::make_unique<DC_UnRemoveDrawingCommand>(m_project, selection, m_notify, m_iterator, GetSceneId());
    AS_DopeSheetNotifProxy* hub = Announcer();
    for (auto it = selection.BeginDrawing(); it != selection.EndDrawing(); ++it) {
        unsigned short tag = kMissingElement;
        store >> tag;
        CDopeSheetObj* owner = m_project ? m_project->GetDopeSheet(it->GetKey().sceneId) : nullptr;
        AS_DrawingLevelObj* element = DC_DrawingElement(owner, it->GetKey());
        if (tag == kMissingDrawing && owner) {
            DC_RemoveDrawingWithCells(*owner, *it, hub, GetSceneId());
            continue;
        }
        if (tag != kDrawing)
            continue;
        if (!element) {
            // The element went since: its record and cells are passed over.
            AS_DopeSheetDrawingObj skippedDrawing;
            store >> skippedDrawing;
            for (std::size_t i = 0; i < it->GetCells().size(); ++i) {
                CDopeSheetCellObj skippedCell;
                store >> skippedCell;
            }
            continue;
        }
        store.SetColorContext(element->GetPalettes(), element->GetDopeSheetId());
        element->LoadDrawing(store);
        for (const DC_DrawingSelection::CellInfo& cell : it->GetCells()) {
            if (auto* shown = dynamic_cast<AS_DrawingLevelObj*>(owner->GetLevelPtr(cell.levelId))) {
                shown->LoadCell(store, cell.frame);
            } else {
                CDopeSheetCellObj skipped;
                store >> skipped;
            }
        }
        if (hub)
            hub->NotifyDrawingLevel(nullptr, AS_DopeSheetUpdateData::eDrawingContentSet, it->GetKey(), *owner,
                                    element, element->GetDrawing(it->GetKey().drawingId));
    }
    SelectInProgram(m_iterator);
    AnnounceTiming(AS_DopeSheetUpdateData::eTimingChanged, m_iterator);
    return reverse.release();
}
