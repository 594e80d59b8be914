#include "DD_DragVectorLevelDescriptor.h"

#include "CPersistentType.h"

namespace {
const DD_DragObjectType kDragVectorLevelDescriptorType("DD_DragVectorLevelDescriptor");
CPersistentType<DD_DragVectorLevelDescriptor> s_dragVectorLevelDescriptorType("DragVectorLevelDescriptor");
} // namespace

const DD_DragObjectType* const DD_DragVectorLevelDescriptor::s_pObjectType = &kDragVectorLevelDescriptorType;
