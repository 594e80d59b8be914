/*
 * Inserts cells in the selected columns, fills them with new drawings if asked, and returns a
 * reverse for both. Execute keeps the range of the new cells in m_work, which serves the column
 * loop, the announcement and the reverse alike. The drawings it creates are gathered on the way,
 * so that the reverse can remove them along with the cells.
 */
#include "DC_CreateCellsCommand.h"

#include "AS_CellLevelInterface.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_NamedCellLevelInterface.h"
#include "AS_SPCompositionOrder.h"
#include "CDopeSheetObj.h"
#include "DC_CellSelection.h"
#include "DC_CreateRemoveCellsAndDrawingsCommand.h"
#include "DC_DrawingSelection.h"

#include <climits>

DC_CreateCellsCommand::DC_CreateCellsCommand(CAnimationSetObj* project, bool notify, unsigned int count,
                                             bool createDrawings, const AS_CellIterator& iterator,
                                             const DD_DropMode& options, const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_count(count), m_createDrawings(createDrawings),
      m_options(options)
{
}

void DC_CreateCellsCommand::RestoreContext()
{
    // The base class binds only m_iterator. m_work is a separate iterator that Execute replaces,
    // so it needs its own binding.
    DC_IteratorCommand::RestoreContext();
    InitCellIterator(m_work);
}

UT_Command* DC_CreateCellsCommand::Execute()
{
    const AS_SPCompositionOrder* order = m_iterator.GetSPCompositionOrder();
    const CDopeSheetObj* scene = m_iterator.GetDopeSheet();
    const int frame = m_iterator.GetCurrentFrame();
    // Refuses an insertion whose last frame would pass INT_MAX. The sum is made in 64 bits so that
    // the test itself cannot overflow.
    if (!order || !scene || m_iterator.IsEmptySelection() || m_count == 0 || frame < 0 ||
        (long long)frame + m_count - 1 > INT_MAX)
        return nullptr;
    const int count = int(m_count);
    // The cells made are those the reverse removes: from the frame where
    // they are inserted.
    m_work = DC_FramesOver(m_iterator, frame, frame + count - 1);

    DC_DrawingSelection drawings;
    for (const AS_COVisIdx& column : DC_SelectedColumns(m_work)) {
        AS_DopeSheetLevelObj* level = order->GetLevelVisiblePtr(column);
        auto* cells = dynamic_cast<AS_CellLevelInterface*>(level);
        if (!cells)
            continue;
        // The cells are inserted before drawings are set; the other way round, the drawings would
        // land in cells that were already there. With frame 5 and count 3 the new cells are 5, 6
        // and 7.
        cells->CreateCells(frame, true, count);
        auto* named = dynamic_cast<AS_NamedCellLevelInterface*>(level);
        if (!m_createDrawings || !named || !named->CanCreateDrawing())
            continue;
        for (int i = 0; i < count; ++i) {
            const DopeSheetDrawingId id = named->CreateDrawing();
            // No drawing could be made: the rest of this column's new cells get none, and the loop
            // goes on with the next column. Drawings made so far stay recorded.
            if (id == -1)
                break;
            named->SetCellDrawingId(id, unsigned(frame + i));
            drawings.AddDrawing(AS_DrawingKey{scene->GetDopeSheetId(),
                                              DopeSheetLevelId(level->GetCommonLevelId().GetValue()), id});
        }
    }
    AnnounceTiming(AS_DopeSheetUpdateData::eTimingChanged, m_work);
    // If no drawing was recorded, the result is the cell removal alone.
    return DC_CreateRemoveCellsAndDrawingsCommand(m_project, m_notify, m_work, m_options.Reverse(), drawings,
                                                  GetSceneId());
}
