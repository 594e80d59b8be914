/*
 * Steps the element selection through the global cell iterator and tells its observers only after
 * a successful step, so a step that finds no element sends no update.
 */
#include "TL_PallixLayerList.h"

#include "AS_CellIteratorObservable.h"
#include "DS_ElementStep.h"

bool TL_PallixLayerList::NextLevel()
{
    return Step(true);
}

bool TL_PallixLayerList::PreviousLevel()
{
    return Step(false);
}

bool TL_PallixLayerList::Step(bool forward)
{
    if (!DS_StepElement(AS_GlobalCellIteratorObservable, AS_COVisIdx::eTimeline, forward))
        return false;
    AS_CellIteratorObserverData data;
    data.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, data);
    return true;
}
