#pragma once
// Updates the drawings of elements from the library items they came from.
// The caller asks which drawings an update would change, lets the user
// confirm them (and whether colours follow), then runs the update and
// records what comes back with AddUndo under "IDS_DS_UPDATE_DRAWING_CMD";
// an update that changes nothing gives none.

#include "AS_COVisIdx.h"
#include "AS_CellIterator.h"
#include "UT_Id.h"

#include <vector>

class AS_DrawingLevelObj;
class CAnimationSetObj;
class DD_DrawingUpdateInfoCol;
class UT_Command;

class DC_UpdateFromTemplate
{
public:
    DC_UpdateFromTemplate(CAnimationSetObj* project, const AS_CellIterator& iterator,
                          const AS_COVisIdxCol& columns);

    // The library items the element's drawings came from, sorted, each once.
    static void GetTemplateIds(AS_DrawingLevelObj* element, std::vector<UT_Id>& ids);
    // Adds the drawings an update of the columns' elements would change.
    void CheckChangedDrawings(DD_DrawingUpdateInfoCol& infos);
    // Updates the confirmed drawings: the undo, or none.
    UT_Command* Update(DD_DrawingUpdateInfoCol& infos, bool updateColours);

private:
    // Calls visit(element, adapter, options) for each library item of each
    // column's drawing element that holds dragged elements.
    template <class Visit> void Walk(bool updateColours, Visit visit);

    AS_CellIterator m_iterator;
    CAnimationSetObj* m_project;
    AS_COVisIdxCol m_columns;
};
