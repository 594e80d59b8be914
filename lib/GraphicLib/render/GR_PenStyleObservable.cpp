#include "GR_PenStyleObservable.h"

GR_PenStyleObservable GR_GlobalPenStyleObservable;
