/*
 * Makes the commands that undo a drop, while the calling side sees only the DD_DropUndoLink
 * interface. The class has no fields, so what a command needs comes in through the arguments.
 * DC_StartUpLinks keeps one instance and installs it through a UT_Link scope.
 */
#pragma once
// The undo steps of drops, made of this library's cell and drawing
// commands, for the drag-and-drop library below (UT_Link<DD_DropUndoLink>).

#include "DD_DropUndoLink.h"

class DC_DropUndo : public DD_DropUndoLink
{
public:
    UT_Command* MakeReplaceCells(CAnimationSetObj* project, const AS_CellIterator& cells,
                                 const DD_DropMode& options, bool notify) override;
    // Works on a replace command that already exists and returns nothing, so that command has to
    // be made first. The banks are passed by non-const reference, the existing drawing keys as
    // read-only.
    void EmbedDrawingUndo(UT_Command& replace, DD_SharedCellsBankList& banks,
                          const std::set<AS_DrawingKey>& existing, CAnimationSetObj* project,
                          const AS_CellIterator& cells, bool notify) override;
    UT_Command* MakeAddCells(CAnimationSetObj* project, const AS_CellIterator& cells,
                             const DD_DropMode& options, bool notify) override;
    UT_Command* AddExposure(CAnimationSetObj* project, const AS_CellIterator& position, int count,
                            bool notify) override;
    UT_Command* MakeRemoveLevels(CAnimationSetObj* project, const AS_DopeSheetId& scene,
                                 const std::vector<DopeSheetLevelId>& ids, bool notify) override;
    UT_Command* MakeElementsVisible(CAnimationSetObj* project, const AS_DopeSheetId& scene,
                                    const std::map<DopeSheetLevelId, bool>& visible, bool notify) override;
};
