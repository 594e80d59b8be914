#include "DD_DragTemplateFileDescriptor.h"

#include "CPersistentType.h"

namespace {
const DD_DragObjectType kDragTemplateFileDescriptorType("DD_DragTemplateFileDescriptor");
CPersistentType<DD_DragTemplateFileDescriptor> s_dragTemplateFileDescriptorType("DragTemplateFileDescriptor");
} // namespace

const DD_DragObjectType* const DD_DragTemplateFileDescriptor::s_pObjectType =
    &kDragTemplateFileDescriptorType;
