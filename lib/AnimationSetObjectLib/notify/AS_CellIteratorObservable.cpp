/*
 * Defines the program-wide cell iterator and refreshes any such iterator when a level record
 * arrives.
 */
#include "AS_CellIteratorObservable.h"

#include "AS_DopeSheetUpdateData.h"

AS_CellIteratorObservable AS_GlobalCellIteratorObservable;

void AS_CommonCellIteratorOb::OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data)
{
    if (data.subject == AS_DopeSheetUpdateData::eLevelSubject)
        UpdateSel();
}
