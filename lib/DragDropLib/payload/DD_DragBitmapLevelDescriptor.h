/*
 * Differs from the plain level descriptor only in type and tag; the depth and visibility
 * constructor, sequences and streaming are inherited.
 */
#pragma once
// A dragged image element.

#include "DD_DragLevelDescriptor.h"

class DD_DragBitmapLevelDescriptor
    : public DD_DescriptorClass<DD_DragBitmapLevelDescriptor, DD_DragLevelDescriptor>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragBitmapLevelDescriptor;
    static const DD_DragObjectType* const s_pObjectType;

    using DD_DescriptorClass::DD_DescriptorClass;

    // DD_DragImageFileDescriptor returns the same tag.
    std::string GetDragCompareInfo() const override { return "BMP"; }
};
