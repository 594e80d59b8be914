#include "DD_DragSoundFileDescriptor.h"

#include "CPersistentType.h"

namespace {
const DD_DragObjectType kDragSoundFileDescriptorType("DD_DragSoundFileDescriptor");
CPersistentType<DD_DragSoundFileDescriptor> s_dragSoundFileDescriptorType("DragSoundFileDescriptor");
} // namespace

const DD_DragObjectType* const DD_DragSoundFileDescriptor::s_pObjectType = &kDragSoundFileDescriptorType;
