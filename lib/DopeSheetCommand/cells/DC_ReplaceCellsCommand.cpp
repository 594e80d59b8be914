/*
 * Swaps the cells of a selection for the ones stored at construction, and does so in a way that
 * can be undone and redone without end. The constructor derives the removal mode from the paste
 * mode and takes the snapshot. Execute builds its reverse, removes cells, runs the embedded
 * command, loads the snapshot and trims the columns, in that order.
 */
#include "DC_ReplaceCellsCommand.h"

#include "AS_CellIteratorObservable.h"
#include "AS_CellLevelInterface.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "CPersistentStore.h"
#include "DC_CellSelection.h"
#include "DD_DragMode.h"
#include "DD_DragUtil.h"

namespace {
// The command's own fields beside the stored cells and the embedded command.
constexpr unsigned int kReplaceCellsSize = 212;
} // namespace

DC_ReplaceCellsCommand::DC_ReplaceCellsCommand(CAnimationSetObj* project, bool notify,
                                               const AS_CellIterator& iterator, DD_DropMode options,
                                               const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_global(AS_GlobalCellIteratorObservable),
      m_options(options)
{
    m_options.m_drawingMode = DD_DropMode::kDecidePerElement;
    m_options.m_pegToVec = false;
    m_options.m_vecToPeg = false;
    // The removal makes room for what the paste mode writes: overwriting clears the cells first, a
    // reflected insert removes them and closes the gap, and a plain insert removes nothing.
    switch (options.m_pasteMode) {
    case DD_DropMode::kOverwrite:
        m_options.m_removeMode = DD_DropMode::kClear;
        break;
    case DD_DropMode::kReflectedInsert:
        m_options.m_removeMode = DD_DropMode::kRemoveAndClose;
        break;
    default:
        m_options.m_removeMode = DD_DropMode::kReflectedClear;
        break;
    }
    if (m_options.m_pasteMode != DD_DropMode::kReflectedInsert)
        m_cells = DD_DragUtil::StoreSelection(iterator, DD_DragMode(true), m_options);
    // Lengths matter only when cells are cleared and written back in place. Columns that report a
    // negative count are left out and so are never trimmed.
    if (m_options.m_removeMode == DD_DropMode::kClear)
        if (const AS_SPCompositionOrder* order = iterator.GetSPCompositionOrder())
            for (const AS_COVisIdx& column : DC_SelectedColumns(iterator))
                if (const auto* cells =
                        dynamic_cast<const AS_CellLevelInterface*>(order->GetLevelVisiblePtr(column)))
                    if (cells->StoredCellCount() >= 0)
                        m_cellCounts.emplace_back(column, cells->StoredCellCount());
}

DC_ReplaceCellsCommand::~DC_ReplaceCellsCommand() = default;

unsigned int DC_ReplaceCellsCommand::GetSize()
{
    return kReplaceCellsSize + (m_cells ? m_cells->GetLength() : 0u) +
           (m_embedded ? m_embedded->GetSize() : 0u);
}

void DC_ReplaceCellsCommand::RestoreContext()
{
    DC_IteratorCommand::RestoreContext();
    if (m_embedded)
        m_embedded->RestoreContext();
}

UT_Command* DC_ReplaceCellsCommand::Execute()
{
    const AS_SPCompositionOrder* order = m_iterator.GetSPCompositionOrder();
    if (!order || m_iterator.IsEmptySelection())
        return nullptr;
    // Must come before any change, as the constructor stores the cells as they are at this moment.
    auto reverse = std::make_unique<DC_ReplaceCellsCommand>(m_project, m_notify, m_iterator,
                                                            m_options.Reverse(), GetSceneId());
    if (m_options.m_removeMode != DD_DropMode::kReflectedClear)
        DC_DeleteSelectedCells(m_iterator, m_iterator.GetBottomFrame() - m_iterator.GetTopFrame() + 1,
                               m_options, std::nullopt);
    // What the embedded command returns travels in the reverse, so undoing this command undoes
    // that part as well.
    if (m_embedded)
        reverse->SetEmbeddedCommand(m_embedded->Execute());
    AS_CellIterator selection(m_iterator);
    if (m_cells) {
        // The constructor wrote the stream, so it is reset before it is read.
        m_cells->Reset();
        CPersistentStore store(m_cells.get(), true);
        unsigned int levels = 0;
        unsigned int frames = 0;
        DD_DragUtil::LoadSelection(true, m_project, selection, store, m_options, false, false, true, levels,
                                   frames);
    } else {
        // Nothing was stored, so the removed frames have no successor to select, and the selection
        // shrinks to its top left cell.
        selection.TopLeft();
        selection.SetSelectionToCurrentPos();
    }
    // A column that held 10 cells under a selection of frames 8 to 14 may have grown, so its empty
    // cells from frame 10 on are dropped.
    for (const auto& [column, count] : m_cellCounts)
        if (auto* cells = dynamic_cast<AS_CellLevelInterface*>(order->GetLevelVisiblePtr(column)))
            cells->DropEmptyCellsFrom(count);
    if (m_notify) {
        // The reverse took its own copy of the program's selection when it was built above, before
        // this line replaces it.
        AS_GlobalCellIteratorObservable.CopySelection(m_global);
        AnnounceTiming(AS_DopeSheetUpdateData::eTimingChanged, selection);
    }
    return reverse.release();
}
