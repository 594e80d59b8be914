#pragma once
// Makes a level's cell at a frame the current cell and the whole cell
// selection, and tells the observers, as the dope sheet does on a click.

#include "AS_CellIteratorObservable.h"
#include "AS_SPCompositionOrder.h"
#include "CDopeSheetObj.h"

inline void DT_SelectCell(CDopeSheetObj& scene, AS_DopeSheetLevelObj const& level, int frame)
{
    const AS_COVisIdx row =
        scene.GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, level.GetLevelId());
    AS_GlobalCellIteratorObservable.SetCurrentPos(frame, row);
    AS_GlobalCellIteratorObservable.SetSelection(frame, row, frame, row);
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, AS_CellIteratorObserverData());
}
