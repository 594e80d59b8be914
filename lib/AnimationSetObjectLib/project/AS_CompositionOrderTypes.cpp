/*
 * Defines one static CPersistentType object per composition order class, carrying its class name.
 */
#include "AS_DSCompositionOrder.h"
#include "AS_SPCompositionOrder.h"
#include "CPersistentType.h"

namespace {
CPersistentType<AS_SPCompositionOrder> s_spType("AS_SPCompositionOrder");
CPersistentType<AS_DSCompositionOrder> s_dsType("AS_DSCompositionOrder");
} // namespace
