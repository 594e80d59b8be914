/*
 * Defines the root type, whose name is the last one compared in every descriptor's chain of
 * compatible names.
 */
#include "DD_DragObjectDescriptor.h"

#include "CPersistentType.h"

namespace {
const DD_DragObjectType kDragObjectDescriptorType("DD_DragObjectDescriptor");
CPersistentType<DD_DragObjectDescriptor> s_dragObjectDescriptorType("DragObjectDescriptor");
} // namespace

const DD_DragObjectType* const DD_DragObjectDescriptor::s_pObjectType = &kDragObjectDescriptorType;
