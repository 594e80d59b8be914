/*
 * Supplies the row list's default selection handling on top of the row and selection accessors
 * that a derived list implements. SetFramesSelection turns two corner points into a TL_Selection
 * and stores it without telling the listeners.
 */
#include "TL_LayerList.h"

#include "TL_Layer.h"

#include <algorithm>
#include <cstdlib>

void TL_LayerList::NotifySelectionListeners()
{
    m_selectionNotifier.NotifyListeners(0);
}

void TL_LayerList::SetFramesSelection(int row1, int frame1, int row2, int frame2)
{
    TL_Selection selection;
    const int first = std::min(frame1, frame2);
    // Either corner may come first: frames 9 and 4 give a run starting at 4 with 6 cells, both
    // ends included.
    const TL_CellsSelection cells(first, std::max(frame1, frame2) - first + 1);
    const int step = row1 > row2 ? -1 : 1;
    const int count = std::abs(row2 - row1) + 1;
    for (int i = 0, row = row1; i < count; ++i, row += step) {
        if (row < 0 || row >= GetNumberOfLayers())
            break;
        if (!GetLayer(row)->DoCellsSelection())
            break;
        selection.AddLayer(row, cells);
    }
    // If row1 itself is refused, this stores an empty selection in place of the former one.
    SetSelection(selection);
}

void TL_LayerList::CancelGhostSelection()
{
    TL_Selection selection = GetSelection();
    for (int row = selection.GetFirstLayer(); row >= 0; row = selection.GetNextLayer())
        if (row < GetNumberOfLayers())
            GetLayer(row)->CancelGhostSelection();
}

int TL_LayerList::GetIndexForLayer(const TL_Layer& layer) const
{
    // GetLayer is not const; the cast only serves to compare addresses.
    auto* self = const_cast<TL_LayerList*>(this);
    for (int row = 0; row < GetNumberOfLayers(); ++row)
        if (self->GetLayer(row) == &layer)
            return row;
    return -1;
}
