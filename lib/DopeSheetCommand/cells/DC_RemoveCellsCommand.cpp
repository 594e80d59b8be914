/*
 * Deletes the selected cells of each column and hands back a command that can add them again.
 * Execute measures how far the deletion reaches, builds the reverse over those frames while the
 * cells are still there, then deletes and announces. The order matters: a reverse built after the
 * deletion would find the cells already gone.
 */
#include "DC_RemoveCellsCommand.h"

#include "AS_CellLevelInterface.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "DC_AddCellsCommand.h"
#include "DC_CellSelection.h"
#include "DD_DragMode.h"

#include <algorithm>

DC_RemoveCellsCommand::DC_RemoveCellsCommand(CAnimationSetObj* project, bool notify,
                                             const AS_CellIterator& iterator, const DD_DropMode& options,
                                             const AS_DopeSheetId& scene, int limit)
    : DC_IteratorCommand(project, notify, iterator, scene), m_options(options), m_limit(limit)
{
    m_options.m_drawingMode = DD_DropMode::kDecidePerElement;
}

UT_Command* DC_RemoveCellsCommand::Execute()
{
    const AS_SPCompositionOrder* order = m_iterator.GetSPCompositionOrder();
    if (!order || m_iterator.IsEmptySelection())
        return nullptr;
    // Both ends count: top 4 and bottom 6 give a count of 3.
    const int top = m_iterator.GetTopFrame();
    const int count = m_iterator.GetBottomFrame() - top + 1;
    const AS_COVisIdxCol columns = DC_SelectedColumns(m_iterator);

    // The reverse stores now what the removal will touch.
    int reach = 0;
    // The widest reach of all columns wins, and columns without cells are passed over. With top 4
    // and a reach of 10, the reverse covers frames 4 to 13.
    for (const AS_COVisIdx& column : columns)
        if (auto* cells = dynamic_cast<AS_CellLevelInterface*>(order->GetLevelVisiblePtr(column)))
            reach = std::max(reach, cells->ComputeDeleteCellsRange(top, count, m_options, m_limit));
    auto reverse = std::make_unique<DC_AddCellsCommand>(m_project, m_notify,
                                                        DC_FramesOver(m_iterator, top, top + reach - 1),
                                                        m_options.Reverse(), DD_DragMode(true), GetSceneId());

    if (m_options.m_removeMode != DD_DropMode::kReflectedClear)
        DC_DeleteSelectedCells(m_iterator, count, m_options, m_limit);
    AnnounceTiming(AS_DopeSheetUpdateData::eCellsRemoved, m_iterator);
    return reverse.release();
}
