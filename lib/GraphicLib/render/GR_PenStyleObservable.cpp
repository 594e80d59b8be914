#include "GR_PenStyleObservable.h"

#include "GR_PenStyleManager.h"

// Both in this one file, in this order: the manager is destroyed first and
// leaves the observable while it still exists.
GR_PenStyleObservable GR_GlobalPenStyleObservable;
GR_PenStyleManager GR_GlobalPenStyleManager;
