/*
 * Works out a target index among the group's visible elements and selects it, leaving the iterator
 * untouched when there is none.
 */
#include "DS_ElementStep.h"

#include "AS_CellIterator.h"
#include "AS_SPCompositionOrder.h"

bool DS_StepElement(AS_CellIterator& iterator, AS_COVisIdx::eVisGroup group, bool forward)
{
    const AS_SPCompositionOrder* order = iterator.GetSPCompositionOrder();
    const int count = order ? order->GetVisibleSize(group) : 0;
    if (count <= 0)
        return false;
    const int current = iterator.IsEmptySelection() ? -1 : iterator.GetCurrentLevelIdx(group).index;
    const int target = current < 0 ? 0 : current + (forward ? 1 : -1);
    // Steps do not wrap: with 3 elements, forward from 2 gives 3 and fails.
    if (target < 0 || target >= count)
        return false;
    iterator.SetSelection(AS_COVisIdx(group, target));
    return true;
}
