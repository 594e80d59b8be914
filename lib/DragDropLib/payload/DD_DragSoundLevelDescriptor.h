#pragma once
// A dragged sound element.

#include "DD_DragLevelDescriptor.h"

class DD_DragSoundLevelDescriptor
    : public DD_DescriptorClass<DD_DragSoundLevelDescriptor, DD_DragLevelDescriptor>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragSoundLevelDescriptor;
    static const DD_DragObjectType* const s_pObjectType;

    using DD_DescriptorClass::DD_DescriptorClass;

    std::string GetDragCompareInfo() const override { return "SND"; }
};
