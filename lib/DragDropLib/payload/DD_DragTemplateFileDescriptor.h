#pragma once
// A library template file being dragged.

#include "DD_DragFileDescriptor.h"

class DD_DragTemplateFileDescriptor
    : public DD_DescriptorClass<DD_DragTemplateFileDescriptor, DD_DragFileDescriptor>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragTemplateFileDescriptor;
    static const DD_DragObjectType* const s_pObjectType;

    using DD_DescriptorClass::DD_DescriptorClass;

    std::string GetDragCompareInfo() const override { return "ZQV"; }
};
