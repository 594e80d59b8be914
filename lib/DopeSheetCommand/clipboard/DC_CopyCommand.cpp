/*
 * Stores the selected cells in a memory stream and passes that stream to the clipboard, leaving
 * the cells as they are.
 */
#include "DC_CopyCommand.h"

#include "DC_ClipBoardInfo.h"
#include "DD_DragMode.h"
#include "DD_DragUtil.h"

DC_CopyCommand::DC_CopyCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                               const DD_DropMode& options, const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_options(options)
{
}

bool DC_CopyCommand::Copy()
{
    if (m_iterator.IsEmptySelection())
        return false;
    // Without stored cells the clipboard is not touched and keeps what it held.
    const std::unique_ptr<DB_MemFile> cells =
        DD_DragUtil::StoreSelection(m_iterator, DD_DragMode(false), m_options);
    return cells && DC_ClipBoardInfo::SetClipboardData(*cells);
}

UT_Command* DC_CopyCommand::Execute()
{
    Copy();
    return nullptr;
}
