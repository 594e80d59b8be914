/*
 * Supplies the run-time type whose name the compatibility checks compare, and a CPersistentType
 * object named without the DD_ prefix.
 */
#include "DD_DragBitmapLevelDescriptor.h"

#include "CPersistentType.h"

namespace {
const DD_DragObjectType kDragBitmapLevelDescriptorType("DD_DragBitmapLevelDescriptor");
CPersistentType<DD_DragBitmapLevelDescriptor> s_dragBitmapLevelDescriptorType("DragBitmapLevelDescriptor");
} // namespace

const DD_DragObjectType* const DD_DragBitmapLevelDescriptor::s_pObjectType = &kDragBitmapLevelDescriptorType;
