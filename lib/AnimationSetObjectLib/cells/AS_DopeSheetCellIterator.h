#pragma once
// A cell iterator whose selection and position are dope-sheet columns
// (visibility group 2). Made from an iterator of any group: levels that are
// no columns are left out.

#include "AS_CellIterator.h"

class AS_DopeSheetCellIterator : public AS_CellIterator
{
public:
    AS_DopeSheetCellIterator() = default;
    AS_DopeSheetCellIterator(const AS_DopeSheetCellIterator&) = default;
    explicit AS_DopeSheetCellIterator(const AS_CellIterator& source);
    AS_DopeSheetCellIterator& operator=(const AS_CellIterator& source);
    AS_DopeSheetCellIterator& operator=(const AS_DopeSheetCellIterator& source)
    {
        return operator=(static_cast<const AS_CellIterator&>(source));
    }

    // Whether a selected level has anything between the top and bottom frames.
    bool SelectionWithCells() const;
    // The name of the drawing level's cell at the position, else the text
    // for no level.
    UT_String GetCellName() const;
};
