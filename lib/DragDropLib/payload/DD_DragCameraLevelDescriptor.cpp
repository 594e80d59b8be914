/*
 * Ties the class to its run-time type object, which TypeOf returns and CompatibleName reads the
 * name from.
 */
#include "DD_DragCameraLevelDescriptor.h"

#include "CPersistentType.h"

namespace {
const DD_DragObjectType kDragCameraLevelDescriptorType("DD_DragCameraLevelDescriptor");
CPersistentType<DD_DragCameraLevelDescriptor> s_dragCameraLevelDescriptorType("DragCameraLevelDescriptor");
} // namespace

const DD_DragObjectType* const DD_DragCameraLevelDescriptor::s_pObjectType = &kDragCameraLevelDescriptorType;
