#pragma once
// A dragged parameter-group element.

#include "DD_DragLevelDescriptor.h"

class DD_DragParamGroupLevelDescriptor
    : public DD_DescriptorClass<DD_DragParamGroupLevelDescriptor, DD_DragLevelDescriptor>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragParamGroupLevelDescriptor;
    static const DD_DragObjectType* const s_pObjectType;

    using DD_DescriptorClass::DD_DescriptorClass;

    std::string GetDragCompareInfo() const override { return "PRM"; }
};
