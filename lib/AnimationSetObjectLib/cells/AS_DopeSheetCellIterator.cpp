/*
 * Turns another cell iterator into one over dope-sheet columns, then answers questions about its
 * cells. Construction delegates to the assignment, which copies a source already in columns and
 * otherwise rebuilds selection and position through the composition order. The queries leave this
 * iterator's position alone, since the level walk runs on a copy.
 */
#include "AS_DopeSheetCellIterator.h"

#include "AS_DrawingLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_Strings.h"

AS_DopeSheetCellIterator::AS_DopeSheetCellIterator(const AS_CellIterator& source)
{
    operator=(source);
}

AS_DopeSheetCellIterator& AS_DopeSheetCellIterator::operator=(const AS_CellIterator& source)
{
    if (this == &source)
        return *this;
    // Indexes already name columns, so the base copy is enough; a point index survives only beside
    // the type that gives it meaning.
    if (source.GetSelectionGroup() == AS_COVisIdx::eDopeSheet) {
        AS_CellIterator::operator=(source);
        if (m_selectionType != kSplinePointBit)
            m_selectedPoint = -1;
        return *this;
    }
    InitializeOnlyCompOrder(source.GetDopeSheet(), source.GetSPCompositionOrder());
    // Goes from visible index to node to column; -1 stands for a missing order or node, and the
    // loop below drops such levels.
    const auto toColumn = [this](AS_COVisIdx index) {
        const int node =
            m_order ? m_order->GetIdxFromVisIdx(AS_COVisIdx(AS_COVisIdx::eTimeline, index.index)) : -1;
        return node == -1 ? -1 : m_order->GetVisIdxFromIdx(AS_COVisIdx::eDopeSheet, node).index;
    };
    const AS_LevelsSelection& from = source.GetAbsoluteSelection();
    AS_LevelsSelection columns;
    // Should two levels land on one column, AddLevel keeps the first one's range.
    for (std::size_t i = 0; i < from.GetLevels().size(); ++i)
        if (const int column = toColumn(AS_COVisIdx(source.GetSelectionGroup(), from.GetLevels()[i]));
            column != -1)
            columns.AddLevel(column, from.GetRanges()[i]);
    m_levels = columns;
    const CSelection& position = source.GetCurrentPos();
    m_position =
        CSelection(position.frame, AS_COVisIdx(AS_COVisIdx::eDopeSheet, toColumn(position.GetVisIdx())));
    m_selGroup = AS_COVisIdx::eDopeSheet;
    m_selectedPoint = -1;
    m_wholeLevels = source.IsWholeLevels();
    RecomputeSelectionType();
    return *this;
}

bool AS_DopeSheetCellIterator::SelectionWithCells() const
{
    AS_DopeSheetCellIterator walker(*this);
    if (!walker.TopLeft())
        return false;
    const int top = GetTopFrame();
    const int bottom = GetBottomFrame();
    do {
        if (AS_DopeSheetLevelObj* level = walker.GetCurrentLevelPtr(); level && !level->IsEmpty(top, bottom))
            return true;
    } while (walker.NextTopLevel());
    return false;
}

UT_String AS_DopeSheetCellIterator::GetCellName() const
{
    const AS_DrawingLevelObj* level = GetCurrentDrawingLevel();
    // Negative frames must be turned away before the cast, where -1 would become a huge unsigned
    // frame.
    if (!level || GetCurrentFrame() < 0)
        return AS_LoadString("IDS_AS_NOLEVEL");
    return level->GetCellName(static_cast<unsigned int>(GetCurrentFrame()));
}
