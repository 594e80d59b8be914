#pragma once
// A dragged peg element.

#include "DD_DragLevelDescriptor.h"

class DD_DragPegLevelDescriptor : public DD_DescriptorClass<DD_DragPegLevelDescriptor, DD_DragLevelDescriptor>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragPegLevelDescriptor;
    static const DD_DragObjectType* const s_pObjectType;

    using DD_DescriptorClass::DD_DescriptorClass;

    std::string GetDragCompareInfo() const override { return "PEG"; }
};
