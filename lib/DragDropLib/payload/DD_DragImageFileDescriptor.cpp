/*
 * Defines the type object that lets an image file descriptor answer to its own name as well as its
 * bases' names.
 */
#include "DD_DragImageFileDescriptor.h"

#include "CPersistentType.h"

namespace {
const DD_DragObjectType kDragImageFileDescriptorType("DD_DragImageFileDescriptor");
CPersistentType<DD_DragImageFileDescriptor> s_dragImageFileDescriptorType("DragImageFileDescriptor");
} // namespace

const DD_DragObjectType* const DD_DragImageFileDescriptor::s_pObjectType = &kDragImageFileDescriptorType;
