/*
 * Builds the commands that record a drop of cells, as a thin layer over the dope-sheet command
 * classes. The result of MakeReplaceCells can go on to EmbedDrawingUndo, which adds the undo of
 * the drawings the drop created or overwrote. Commands given only an iterator take their scene id
 * from it.
 */
#include "DC_DropUndo.h"

#include "AS_CellIterator.h"
#include "CDopeSheetObj.h"
#include "DC_AddCellsCommand.h"
#include "DC_AddRemoveExposure.h"
#include "DC_DrawingSelection.h"
#include "DC_ElementsVisibleCommand.h"
#include "DC_RemoveDrawingCommand.h"
#include "DC_RemoveLevelCommand.h"
#include "DC_ReplaceCellsCommand.h"
#include "DD_DragMode.h"
#include "DD_SharedCellsBank.h"
#include "DD_SharedCellsBankList.h"

namespace {

AS_DopeSheetId SceneOf(const AS_CellIterator& cells)
{
    // An iterator bound to no scene gives a default id.
    const CDopeSheetObj* scene = cells.GetDopeSheet();
    return scene ? scene->GetDopeSheetId() : AS_DopeSheetId();
}

} // namespace

UT_Command* DC_DropUndo::MakeReplaceCells(CAnimationSetObj* project, const AS_CellIterator& cells,
                                          const DD_DropMode& options, bool notify)
{
    return new DC_ReplaceCellsCommand(project, notify, cells, options, SceneOf(cells));
}

// Meant for one call per drop: it takes the previous contents out of the banks, so a second pass
// would find none. For a command other than DC_ReplaceCellsCommand it returns before touching the
// banks.
void DC_DropUndo::EmbedDrawingUndo(UT_Command& replace, DD_SharedCellsBankList& banks,
                                   const std::set<AS_DrawingKey>& existing, CAnimationSetObj* project,
                                   const AS_CellIterator& cells, bool notify)
{
    auto* replacement = dynamic_cast<DC_ReplaceCellsCommand*>(&replace);
    if (!replacement)
        return;
    const AS_DopeSheetId scene = SceneOf(cells);
    // Drawings the drop made go on undo; replaced ones take their content back.
    DC_DrawingSelection drawings;
    std::set<AS_DrawingKey> listed;
    for (const auto& [name, bank] : banks.GetBanks()) {
        for (auto& [label, cell] : bank->GetCells()) {
            if (cell.drawingId == -1)
                continue;
            const AS_DrawingKey key{scene, DopeSheetLevelId(bank->GetCommonLevelId().GetValue()),
                                    cell.drawingId};
            // With 4 in existing and 9 not: 4 without previous content was only reused and is
            // skipped, 4 with previous content is listed with it, and 9 is listed. A further cell
            // with a listed key is passed over, its previous content staying in the bank.
            if ((!cell.previous && existing.count(key)) || listed.count(key))
                continue;
            listed.insert(key);
            drawings.AddDrawing(key, cell.previous.release());
        }
    }
    if (!drawings.IsEmpty())
        replacement->SetEmbeddedCommand(new DC_RemoveDrawingCommand(project, drawings, notify, cells, scene));
}

UT_Command* DC_DropUndo::MakeAddCells(CAnimationSetObj* project, const AS_CellIterator& cells,
                                      const DD_DropMode& options, bool notify)
{
    return new DC_AddCellsCommand(project, notify, cells, options, DD_DragMode(true), SceneOf(cells));
}

UT_Command* DC_DropUndo::AddExposure(CAnimationSetObj* project, const AS_CellIterator& position, int count,
                                     bool notify)
{
    // Callers must expect null: a count of 0 or less makes no command.
    return count > 0 ? DC_AddRemoveExposure(project, notify, count, position, SceneOf(position)) : nullptr;
}

UT_Command* DC_DropUndo::MakeRemoveLevels(CAnimationSetObj* project, const AS_DopeSheetId& scene,
                                          const std::vector<DopeSheetLevelId>& ids, bool notify)
{
    return new DC_RemoveLevelCommand(project, notify, scene, ids);
}

UT_Command* DC_DropUndo::MakeElementsVisible(CAnimationSetObj* project, const AS_DopeSheetId& scene,
                                             const std::map<DopeSheetLevelId, bool>& visible, bool notify)
{
    return new DC_ElementsVisibleCommand(project, notify, visible, scene);
}
