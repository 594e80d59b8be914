/*
 * Constructs the persistent type object for AS_BitmapLevelObj during static initialization.
 */
#include "AS_BitmapLevelObj.h"

#include "CPersistentType.h"

namespace {
CPersistentType<AS_BitmapLevelObj> s_type("AS_BitmapLevelObj");
} // namespace
