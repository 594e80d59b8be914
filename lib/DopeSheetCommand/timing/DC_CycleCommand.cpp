/*
 * Repeats a block by storing the selected cells once in memory and loading that stream again for
 * each copy just below the block. Afterwards the global selection is put back on the original
 * block, the timing change is announced, and an unexecuted removal of the inserted frames is
 * returned as the reverse.
 */
#include "DC_CycleCommand.h"

#include "AS_CellIteratorObservable.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DC_RemoveCellsCommand.h"
#include "DD_DragMode.h"
#include "DD_DragUtil.h"
#include "DD_DropMode.h"

DC_CycleCommand::DC_CycleCommand(CAnimationSetObj* project, const AS_CellIterator& iterator,
                                 const AS_DopeSheetId& scene, int cycles)
    : DC_IteratorCommand(project, true, iterator, scene), m_repeat(cycles - 1)
{
}

UT_Command* DC_CycleCommand::Execute()
{
    // m_repeat is cycles - 1, so fewer than two cycles leave nothing to insert.
    if (m_repeat < 1 || m_iterator.IsEmptySelection() || !m_iterator.GetSPCompositionOrder())
        return nullptr;
    const DD_DropMode defaults;
    std::unique_ptr<DB_MemFile> cells = DD_DragUtil::StoreSelection(m_iterator, DD_DragMode(true), defaults);
    if (!cells)
        return nullptr;
    const int top = m_iterator.GetTopFrame();
    const int bottom = m_iterator.GetBottomFrame();
    const AS_COVisIdx left = m_iterator.GetLeftIdx();
    const AS_COVisIdx right = m_iterator.GetRightIdx();

    AS_CellIterator target(m_iterator);
    target.SetSelection(bottom + 1, right, bottom + 1, right);
    target.SetCurrentPos(bottom + 1, right);
    unsigned levels = 0;
    unsigned frames = 0;
    for (int n = 0; n < m_repeat; ++n) {
        // Each load reads the stream to its end, so it has to be rewound before the next copy.
        cells->Reset();
        CPersistentStore store(cells.get(), true);
        // The default options insert: each copy goes in after the block.
        DD_DragUtil::LoadSelection(true, m_project, target, store, defaults, false, false, true, levels,
                                   frames);
    }

    AS_GlobalCellIteratorObservable.SetSelection(top, left, bottom, right);
    AS_GlobalCellIteratorObservable.SetCurrentPos(top, right);
    AnnounceTiming(AS_DopeSheetUpdateData::eTimingChanged, target);

    DD_DropMode removal = defaults.Reverse();
    removal.m_createKeyframe = true;
    // frames is the length of one copy: a block at 0 to 1 with three cycles gives 2 * 2 = 4, and
    // the reverse removes 2 to 5.
    const int inserted = m_repeat * static_cast<int>(frames);
    target.SetSelection(bottom + 1, right, bottom + inserted, right);
    target.SetCurrentPos(bottom + 1, right);
    return new DC_RemoveCellsCommand(m_project, true, target, removal, GetSceneId(), -1);
}
