#include "DD_DragParamGroupLevelDescriptor.h"

#include "CPersistentType.h"

namespace {
const DD_DragObjectType kDragParamGroupLevelDescriptorType("DD_DragParamGroupLevelDescriptor");
CPersistentType<DD_DragParamGroupLevelDescriptor>
    s_dragParamGroupLevelDescriptorType("DragParamGroupLevelDescriptor");
} // namespace

const DD_DragObjectType* const DD_DragParamGroupLevelDescriptor::s_pObjectType =
    &kDragParamGroupLevelDescriptorType;
