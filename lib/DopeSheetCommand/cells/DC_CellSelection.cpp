/*
 * Gives the cell commands a common way to read a selection, move it to other frames, and delete
 * its cells. DC_SelectedColumns fixes the column order on which DC_FramesOver and the deletion
 * build.
 */
#include "DC_CellSelection.h"

#include "AS_CellLevelInterface.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_SPCompositionOrder.h"

#include <algorithm>
#include <set>

AS_COVisIdxCol DC_SelectedColumns(const AS_CellIterator& selection)
{
    std::vector<int> indexes = selection.GetAbsoluteSelection().GetLevels();
    // Callers take front() as the leftmost column, so the order must not depend on how the
    // selection lists its levels.
    std::sort(indexes.begin(), indexes.end());
    AS_COVisIdxCol columns;
    for (int index : indexes)
        columns.emplace_back(selection.GetSelectionGroup(), index);
    return columns;
}

AS_CellIterator DC_FramesOver(const AS_CellIterator& selection, int first, int last)
{
    AS_CellIterator copy(selection);
    const AS_COVisIdxCol columns = DC_SelectedColumns(selection);
    copy.SetSelection(columns, first, last);
    // Without columns there is no leftmost one, so the copy's current position is not set here.
    if (!columns.empty())
        copy.SetCurrentPos(first, columns.front());
    return copy;
}

DD_DropMode DC_CellsOnlyOptions(int pasteMode, int removeMode)
{
    DD_DropMode options;
    options.m_pasteMode = pasteMode;
    options.m_removeMode = removeMode;
    options.m_velocity = options.m_motion = options.m_scaling = options.m_rotation = options.m_skew =
        options.m_pivotPath = false;
    return options;
}

void DC_DeleteSelectedCells(const AS_CellIterator& selection, int count, const DD_DropMode& options,
                            std::optional<int> limit)
{
    const AS_SPCompositionOrder* order = selection.GetSPCompositionOrder();
    if (!order)
        return;
    const int top = selection.GetTopFrame();
    std::set<int> pegsDone;
    for (const AS_COVisIdx& column : DC_SelectedColumns(selection)) {
        AS_DopeSheetLevelObj* level = order->GetLevelVisiblePtr(column);
        auto* cells = dynamic_cast<AS_CellLevelInterface*>(level);
        if (!cells)
            continue;
        // Two selected clones of one peg have the same common id. Removing 3 cells through both
        // would take 6 from the shared cells, so the second is passed over. Other level types are
        // not checked.
        if (level->GetLevelType() == AS_PEG_LEVEL &&
            !pegsDone.insert(level->GetCommonLevelId().GetValue()).second)
            continue;
        // The optional itself tells the two removals apart, so a limit of 0 or a negative one
        // still reaches the limited removal.
        if (limit)
            cells->DeleteCells(top, count, options, *limit);
        else
            cells->DeleteCells(top, count, options);
    }
}
