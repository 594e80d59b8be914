/*
 * Holds the steps the drawing commands have in common. DC_RemoveDrawingWithCells finds the element
 * through DC_DrawingElement, handles the drawing itself, then empties its cells with the options
 * from DC_CellClearingOptions, announcing before and after.
 */
#include "DC_DrawingEdits.h"

#include "AS_CellLevelInterface.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DrawingLevelObj.h"
#include "CDopeSheetObj.h"
#include "DC_CellSelection.h"

#include <climits>

AS_DrawingLevelObj* DC_DrawingElement(CDopeSheetObj* scene, const AS_DrawingKey& key)
{
    // The cast also gives null when the id belongs to an element that is not a drawing element.
    return scene ? dynamic_cast<AS_DrawingLevelObj*>(
                       scene->GetLevelPtr(AS_CommonLevelId(key.levelId.GetValue())))
                 : nullptr;
}

DD_DropMode DC_CellClearingOptions()
{
    return DC_CellsOnlyOptions(DD_DropMode::kInsert, DD_DropMode::kClear);
}

void DC_RemoveDrawingWithCells(CDopeSheetObj& scene, const DC_DrawingSelection::DrawingInfo& info,
                               AS_DopeSheetNotifProxy* hub, const AS_DopeSheetId& commandScene)
{
    AS_DrawingLevelObj* element = DC_DrawingElement(&scene, info.GetKey());
    if (!element)
        return;
    const DopeSheetDrawingId id = info.GetKey().drawingId;
    // Both announcements go out before any change, so listeners can still look at the drawing.
    if (hub) {
        AS_DopeSheetDrawingObj* drawing = element->GetDrawing(id);
        hub->NotifyDrawingLevel(nullptr, AS_DopeSheetUpdateData::eDrawingAboutToBeRemoved, info.GetKey(),
                                scene, element, drawing);
        hub->NotifyDrawingLevel(nullptr, AS_DopeSheetUpdateData::eDrawingAboutToBeDeleted, info.GetKey(),
                                scene, element, drawing);
    }
    if (DD_DragDataStore* stored = info.GetStoredDrawing()) {
        // The store is rewound so that it is read from its start even if it was read before.
        stored->GetStore().Rewind();
        element->SetDrawingFromDataStore(id, stored->GetStore(), commandScene);
    } else {
        element->DeleteDrawing(id);
    }
    const DD_DropMode clearing = DC_CellClearingOptions();
    // Clearing leaves the later cells in place, so the recorded frames stay right through the
    // loop. If the gap closed instead, emptying frame 3 would move the cell of frame 5 to 4.
    // Frames above INT_MAX are skipped because they do not fit the int that DeleteCells is given.
    for (const DC_DrawingSelection::CellInfo& cell : info.GetCells())
        if (auto* cells = dynamic_cast<AS_CellLevelInterface*>(scene.GetLevelPtr(cell.levelId)))
            if (cell.frame <= unsigned(INT_MAX))
                cells->DeleteCells(int(cell.frame), 1, clearing);
    if (hub)
        hub->NotifyDrawingLevel(nullptr, AS_DopeSheetUpdateData::eDrawingDeleted, info.GetKey(), scene,
                                element, nullptr);
}
