/*
 * Registers AS_BitmapLevelObj with the persistence system under its class name.
 */
#include "AS_BitmapLevelObj.h"

#include "CPersistentType.h"

namespace {
CPersistentType<AS_BitmapLevelObj> s_bitmapLevelObjType("AS_BitmapLevelObj");
} // namespace
