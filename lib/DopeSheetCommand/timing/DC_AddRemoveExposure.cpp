/*
 * Changes the exposure at one cell by building the fitting command on the stack, running it at
 * once and passing its reverse to the caller, who owns it. The cases are tried in order: a cell
 * with a drawing name and a positive delta is retimed, a peg is changed in length, a negative
 * delta removes cells, and what remains gets an empty cell. A null result means that nothing was
 * there to undo.
 */
#include "DC_AddRemoveExposure.h"

#include "AS_CellIterator.h"
#include "AS_CellLevelInterface.h"
#include "AS_MediaName.h"
#include "AS_NamedCellLevelInterface.h"
#include "AS_PegLevelObj.h"
#include "DC_CreateCellsCommand.h"
#include "DC_RemoveCellsCommand.h"
#include "DC_RestoreTimingCommand.h"
#include "DC_UpdatePegCommand.h"
#include "DD_DropMode.h"

#include <cstdlib>
#include <vector>

// notify reaches only the removal and the creation of cells.
UT_Command* DC_AddRemoveExposure(CAnimationSetObj* project, bool notify, int delta,
                                 const AS_CellIterator& iterator, const AS_DopeSheetId& scene)
{
    const int frame = iterator.GetCurrentFrame();
    const AS_COVisIdx column = iterator.GetCurrentPos().GetVisIdx();
    if (frame < 0)
        return nullptr;
    const int count = std::abs(delta);
    AS_CellIterator selection(iterator);
    // The range covers as many frames as delta counts, one at least: -2 at frame 0 selects 0 to 1.
    // The removal below takes its extent from it.
    selection.SetSelection(frame, column, frame + std::max(count, 1) - 1, column);
    selection.SetCurrentPos(frame, column);

    AS_NamedCellLevelInterface* named = iterator.GetNamedCellLevel();
    if (named && delta >= 1) {
        AS_MediaName name;
        named->GetCellName(static_cast<unsigned>(frame), name);
        if (!name.cellNames.empty() && !name.cellNames.back().empty()) {
            std::vector<int> timings;
            named->GetRangeTiming(frame, frame, timings);
            // The empty list is tested first because front() needs an element. Otherwise the new
            // length is old plus delta, as 3 + 2 = 5.
            if (timings.empty() || delta + timings.front() < 0)
                return nullptr;
            // Always announced: the exposure's cells move.
            DC_RestoreTimingCommand change(project, true, false, delta + timings.front(), timings, 1,
                                           selection, scene);
            return change.Execute();
        }
    }

    AS_DopeSheetLevelObj* element = iterator.GetCurrentLevelPtr();
    // The cast also gives null when there is no element at all.
    if (!dynamic_cast<AS_CellLevelInterface*>(element))
        return nullptr;
    if (auto* peg = dynamic_cast<AS_PegLevelObj*>(element)) {
        DC_UpdatePegCommand::stPegData_t data;
        data.frame = frame;
        // This is the signed change, not the new length.
        data.duration = delta;
        DC_UpdatePegCommand change(project, peg->GetLevelId(), DC_UpdatePegCommand::ePegExposure, data,
                                   scene);
        return change.Execute();
    }

    DD_DropMode options;
    options.m_pasteMode = DD_DropMode::kInsert;
    options.m_removeMode = DD_DropMode::kRemoveAndClose;
    options.m_drawingMode = DD_DropMode::kDecidePerElement;
    if (delta == 0)
        return nullptr;
    if (delta < 0) {
        options.m_createKeyframe = true;
        DC_RemoveCellsCommand removal(project, notify, selection, options, scene, -1);
        return removal.Execute();
    }
    // One empty cell, whatever delta is.
    DC_CreateCellsCommand creation(project, notify, 1, false, selection, options, scene);
    return creation.Execute();
}
