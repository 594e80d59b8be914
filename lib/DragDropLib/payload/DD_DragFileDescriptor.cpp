#include "DD_DragFileDescriptor.h"

#include "CPersistentType.h"

namespace {
const DD_DragObjectType kDragFileDescriptorType("DD_DragFileDescriptor");
CPersistentType<DD_DragFileDescriptor> s_dragFileDescriptorType("DragFileDescriptor");
} // namespace

const DD_DragObjectType* const DD_DragFileDescriptor::s_pObjectType = &kDragFileDescriptorType;
