/*
 * Builds the reverse of a cell creation as a single removal or as a group of two. The caller's
 * options are copied and narrowed to cells, and the same iterator and scene go to both members.
 */
#include "DC_CreateRemoveCellsAndDrawingsCommand.h"

#include "DC_DrawingSelection.h"
#include "DC_RemoveCellsCommand.h"
#include "DC_RemoveDrawingCommand.h"
#include "DD_DropMode.h"
#include "UT_ComplexCommand.h"

UT_Command* DC_CreateRemoveCellsAndDrawingsCommand(CAnimationSetObj* project, bool notify,
                                                   const AS_CellIterator& iterator,
                                                   const DD_DropMode& options,
                                                   const DC_DrawingSelection& drawings,
                                                   const AS_DopeSheetId& scene)
{
    DD_DropMode removal = options;
    // Turns off the options for motion and the other peg functions, so the removal is asked to
    // change cells only.
    removal.m_velocity = removal.m_motion = removal.m_scaling = removal.m_rotation = removal.m_skew =
        removal.m_pivotPath = false;
    removal.m_createKeyframe = true;
    auto* cells = new DC_RemoveCellsCommand(project, notify, iterator, removal, scene, -1);
    // Without drawings the removal is returned as it is, with no group around it.
    if (drawings.IsEmpty())
        return cells;
    auto* group = new UT_ComplexCommand;
    // A group runs its members last first: the cells go before the drawings.
    group->AddCommand(new DC_RemoveDrawingCommand(project, drawings, notify, iterator, scene));
    group->AddCommand(cells);
    return group;
}
