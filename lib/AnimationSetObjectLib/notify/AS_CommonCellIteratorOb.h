#pragma once
// A cell iterator that keeps itself valid when the level list of its scene
// changes.

#include "AS_CellIterator.h"
#include "AS_DopeSheetObserverInterface.h"

class AS_CommonCellIteratorOb : public AS_CellIterator, public AS_DopeSheetObserverInterface
{
public:
    using AS_CellIterator::AS_CellIterator;
    using AS_CellIterator::operator=;

    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override;
};
