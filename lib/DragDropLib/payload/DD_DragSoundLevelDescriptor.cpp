#include "DD_DragSoundLevelDescriptor.h"

#include "CPersistentType.h"

namespace {
const DD_DragObjectType kDragSoundLevelDescriptorType("DD_DragSoundLevelDescriptor");
CPersistentType<DD_DragSoundLevelDescriptor> s_dragSoundLevelDescriptorType("DragSoundLevelDescriptor");
} // namespace

const DD_DragObjectType* const DD_DragSoundLevelDescriptor::s_pObjectType = &kDragSoundLevelDescriptorType;
