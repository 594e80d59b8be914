/*
 * Defines the run-time type that names media-link elements and the CPersistentType object made for
 * the class under its shorter name.
 */
#include "DD_DragMediaLinkLevelDescriptor.h"

#include "CPersistentType.h"

namespace {
const DD_DragObjectType kDragMediaLinkLevelDescriptorType("DD_DragMediaLinkLevelDescriptor");
CPersistentType<DD_DragMediaLinkLevelDescriptor>
    s_dragMediaLinkLevelDescriptorType("DragMediaLinkLevelDescriptor");
} // namespace

const DD_DragObjectType* const DD_DragMediaLinkLevelDescriptor::s_pObjectType =
    &kDragMediaLinkLevelDescriptorType;
