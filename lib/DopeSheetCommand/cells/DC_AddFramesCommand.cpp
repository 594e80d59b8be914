/*
 * Inserts empty frames in part of the selected columns and returns the command that takes them out
 * again. Execute picks the columns, describes the new frames in a second iterator for the reverse,
 * then changes the elements and announces the timing. It relies on m_iterator having its
 * composition order, and returns null before any change when there is nothing to insert.
 */
#include "DC_AddFramesCommand.h"

#include "AS_CellLevelInterface.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "DC_CellSelection.h"
#include "DC_RemoveCellsCommand.h"

#include <climits>

DC_AddFramesCommand::DC_AddFramesCommand(CAnimationSetObj* project, bool notify, unsigned int count,
                                         unsigned int frame, const AS_CellIterator& iterator, bool flag,
                                         DD_DropMode options, const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_count(count), m_frame(frame), m_flag(flag),
      m_options(options)
{
}

UT_Command* DC_AddFramesCommand::Execute()
{
    const AS_SPCompositionOrder* order = m_iterator.GetSPCompositionOrder();
    // The sum is taken in 64 bits, so a last frame beyond INT_MAX is refused instead of wrapping.
    // The zero count is tested first, which keeps the - 1 from going below zero.
    if (!order || m_iterator.IsEmptySelection() || m_count == 0 ||
        (unsigned long long)m_frame + m_count - 1 > INT_MAX)
        return nullptr;
    const int frame = int(m_frame);
    const int count = int(m_count);
    // The columns from the current one on take the frames; the reverse
    // removes exactly those.
    const int from = m_iterator.GetCurrentPos().index;
    AS_COVisIdxCol columns;
    // With columns 2, 4 and 6 selected and the position in 4, only 4 and 6 are kept.
    for (const AS_COVisIdx& column : DC_SelectedColumns(m_iterator))
        if (column.index >= from)
            columns.push_back(column);
    if (columns.empty())
        return nullptr;
    AS_CellIterator inserted(m_iterator);
    // Three frames inserted at 10 give the reverse the range 10 to 12.
    inserted.SetSelection(columns, frame, frame + count - 1);
    inserted.SetCurrentPos(frame, columns.front());
    DD_DropMode removal = m_options.Reverse();
    removal.m_createKeyframe = true;
    auto reverse =
        std::make_unique<DC_RemoveCellsCommand>(m_project, m_notify, inserted, removal, GetSceneId(), -1);

    for (const AS_COVisIdx& column : columns)
        if (auto* cells = dynamic_cast<AS_CellLevelInterface*>(order->GetLevelVisiblePtr(column)))
            cells->CreateCells(frame, true, count);
    SelectInProgram(m_iterator);
    AnnounceTiming(AS_DopeSheetUpdateData::eTimingChanged, m_iterator);
    return reverse.release();
}
