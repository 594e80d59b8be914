#pragma once
// Gives the selected cells of the column at the position one drawing by
// name (made when the element has none of that name), or empties them for
// an empty name. With to-end-of-exposure, the cells from the position to
// the end of the exposure holding it. The reverse writes the cells back
// and deletes the drawings made.

#include "AS_MediaName.h"
#include "DC_IteratorCommand.h"

class DC_ReLabelCellCommand : public DC_IteratorCommand
{
public:
    DC_ReLabelCellCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                          const AS_MediaName& name, const AS_DopeSheetId& scene);
    // A cell name of one drawing name.
    DC_ReLabelCellCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                          const UT_String& name, const AS_DopeSheetId& scene, bool toEndOfExposure);

    UT_Command* Execute() override;
    unsigned int GetSize() override { return 10 * unsigned(m_name.cellNames.size()) + 108; }

private:
    bool m_toEndOfExposure = false;
    AS_MediaName m_name;
};
