/*
 * Registers the vector drawing element under its persistent type name.
 */
#include "AS_VectorGraphicLevelObj.h"

#include "CPersistentType.h"

namespace {
CPersistentType<AS_VectorGraphicLevelObj> s_type("AS_VectorGraphicLevelObj");
} // namespace
