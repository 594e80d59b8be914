#include "DD_DragPegLevelDescriptor.h"

#include "CPersistentType.h"

namespace {
const DD_DragObjectType kDragPegLevelDescriptorType("DD_DragPegLevelDescriptor");
CPersistentType<DD_DragPegLevelDescriptor> s_dragPegLevelDescriptorType("DragPegLevelDescriptor");
} // namespace

const DD_DragObjectType* const DD_DragPegLevelDescriptor::s_pObjectType = &kDragPegLevelDescriptorType;
