#pragma once
// A dragged vector drawing element.

#include "DD_DragLevelDescriptor.h"

class DD_DragVectorLevelDescriptor
    : public DD_DescriptorClass<DD_DragVectorLevelDescriptor, DD_DragLevelDescriptor>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragVectorLevelDescriptor;
    static const DD_DragObjectType* const s_pObjectType;

    using DD_DescriptorClass::DD_DescriptorClass;

    std::string GetDragCompareInfo() const override { return "VEC"; }
};
