#pragma once
// One step of the program's selection through the elements of the current
// scene, in the order of a group (timeline rows or dope-sheet columns): the
// next or previous element is selected whole, the first one when nothing was
// selected. Shared by the windows that step it and the global commands.

#include "AS_COVisIdx.h"

class AS_CellIterator;

// True when the selection moved; nobody is told.
bool DS_StepElement(AS_CellIterator& iterator, AS_COVisIdx::eVisGroup group, bool forward);
