/*
 * Marks a dragged file as an image by type and tag; CreateFileDescriptor returns it when BM_System
 * supports the extension.
 */
#pragma once
// An image file being dragged.

#include "DD_DragFileDescriptor.h"

class DD_DragImageFileDescriptor
    : public DD_DescriptorClass<DD_DragImageFileDescriptor, DD_DragFileDescriptor>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragImageFileDescriptor;
    static const DD_DragObjectType* const s_pObjectType;

    using DD_DescriptorClass::DD_DescriptorClass;

    std::string GetDragCompareInfo() const override { return "BMP"; }
};
