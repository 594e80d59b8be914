#pragma once
// A self-validating cell iterator that tells its observers when it moves.
// AS_GlobalCellIteratorObservable is the program's current position and
// selection; every project's notification hub registers it first.

#include "AS_CellIteratorObserverInterface.h"
#include "AS_CommonCellIteratorOb.h"
#include "OB_Observable.h"

class AS_CellIteratorObservable
    : public AS_CommonCellIteratorOb,
      public OB_Observable<AS_CellIteratorObserverInterface, AS_CellIteratorObserverData,
                           &AS_CellIteratorObserverInterface::OnUpdateCellIterator>
{
public:
    AS_CellIteratorObservable() = default;
    AS_CellIteratorObservable(const AS_CellIteratorObservable&) = delete;
    AS_CellIteratorObservable& operator=(const AS_CellIteratorObservable&) = delete;
    using AS_CellIterator::operator=;
};

extern AS_CellIteratorObservable AS_GlobalCellIteratorObservable;
