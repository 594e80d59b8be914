#pragma once
// The undo steps of a drop are dope-sheet commands, which live in the
// library above (DopeSheetCommand). It installs its maker of those steps
// through UT_Link<DD_DropUndoLink>; without one a drop makes no undo step.

#include "AS_DopeSheetId.h"
#include "AS_DrawingKey.h"
#include "AS_LevelIds.h"
#include "UT_Link.h"

#include <map>
#include <set>
#include <vector>

class AS_CellIterator;
class CAnimationSetObj;
class DD_DropMode;
class DD_SharedCellsBankList;
class UT_Command;

class DD_DropUndoLink
{
public:
    virtual ~DD_DropUndoLink() { UT_Link<DD_DropUndoLink>::Withdraw(this); }

    // A step that writes the cells of the selection back as they are now,
    // with the options (a cell replacement taking its snapshot at once).
    // notify: the step announces its changes when it runs.
    virtual UT_Command* MakeReplaceCells(CAnimationSetObj* project, const AS_CellIterator& cells,
                                         const DD_DropMode& options, bool notify) = 0;
    // Gives the replacement made above the undo of the drawings a drop made
    // or replaced, as the banks recorded them: new drawings go, replaced
    // ones take their previous content back. Drawings listed in existing
    // (scene, shared data, drawing) were there before the drop and stay
    // unless they were replaced. Nothing when the banks hold none.
    virtual void EmbedDrawingUndo(UT_Command& replace, DD_SharedCellsBankList& banks,
                                  const std::set<AS_DrawingKey>& existing, CAnimationSetObj* project,
                                  const AS_CellIterator& cells, bool notify) = 0;
    // A step that puts the cells of the selection back as they are now.
    virtual UT_Command* MakeAddCells(CAnimationSetObj* project, const AS_CellIterator& cells,
                                     const DD_DropMode& options, bool notify) = 0;
    // Lengthens by count frames the exposure at the position now and
    // answers the step that undoes it, or null when nothing changed.
    virtual UT_Command* AddExposure(CAnimationSetObj* project, const AS_CellIterator& position, int count,
                                    bool notify) = 0;
    // A step that removes the elements a drop made.
    virtual UT_Command* MakeRemoveLevels(CAnimationSetObj* project, const AS_DopeSheetId& scene,
                                         const std::vector<DopeSheetLevelId>& ids, bool notify) = 0;
    // A step that gives the elements of the scene these scene visibilities;
    // running it answers the step that puts the old ones back. Null when
    // the maker has none (the drop then sets the flags without undo).
    virtual UT_Command* MakeElementsVisible(CAnimationSetObj* project, const AS_DopeSheetId& scene,
                                            const std::map<DopeSheetLevelId, bool>& visible, bool notify)
    {
        return nullptr;
    }
};
