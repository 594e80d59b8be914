#pragma once
// The drop options in a payload stream: 46 bytes, the three action flags,
// four 32-bit modes, the two template ids and the eleven option flags. The
// peg-to-vector and vector-to-peg flags do not travel.

#include "CPersistentStore.h"
#include "DD_DropMode.h"

CPersistentStore& operator<<(CPersistentStore& store, const DD_DropMode& mode);
CPersistentStore& operator>>(CPersistentStore& store, DD_DropMode& mode);
