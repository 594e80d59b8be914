/*
 * Defines the catalog's run-time type and its CPersistentType object; here both names carry the
 * DD_ prefix.
 */
#include "DD_DragCatalogFileDescriptor.h"

#include "CPersistentType.h"

namespace {
const DD_DragObjectType kDragCatalogFileDescriptorType("DD_DragCatalogFileDescriptor");
CPersistentType<DD_DragCatalogFileDescriptor> s_dragCatalogFileDescriptorType("DD_DragCatalogFileDescriptor");
} // namespace

const DD_DragObjectType* const DD_DragCatalogFileDescriptor::s_pObjectType = &kDragCatalogFileDescriptorType;
