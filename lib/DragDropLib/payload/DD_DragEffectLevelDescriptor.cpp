/*
 * Defines the type object behind s_pObjectType, which the descriptor's class name, version and
 * compatibility answers come from.
 */
#include "DD_DragEffectLevelDescriptor.h"

#include "CPersistentType.h"

namespace {
const DD_DragObjectType kDragEffectLevelDescriptorType("DD_DragEffectLevelDescriptor");
CPersistentType<DD_DragEffectLevelDescriptor> s_dragEffectLevelDescriptorType("DragEffectLevelDescriptor");
} // namespace

const DD_DragObjectType* const DD_DragEffectLevelDescriptor::s_pObjectType = &kDragEffectLevelDescriptorType;
