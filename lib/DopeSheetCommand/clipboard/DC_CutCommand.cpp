/*
 * Runs the inherited copy, then a removal of the same selection, and returns the removal's reverse
 * as its own.
 */
#include "DC_CutCommand.h"

#include "DC_RemoveCellsCommand.h"

DC_CutCommand::DC_CutCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                             const DD_DropMode& options, const AS_DopeSheetId& scene)
    : DC_CopyCommand(project, notify, iterator, options, scene)
{
}

UT_Command* DC_CutCommand::Execute()
{
    // Must come first, while the cells still exist.
    Copy();
    DD_DropMode removal = m_options;
    removal.m_createKeyframe = true;
    DC_RemoveCellsCommand remove(m_project, m_notify, m_iterator, removal, GetSceneId(), -1);
    return remove.Execute();
}
