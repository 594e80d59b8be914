#pragma once
// A sound file being dragged.

#include "DD_DragFileDescriptor.h"

class DD_DragSoundFileDescriptor
    : public DD_DescriptorClass<DD_DragSoundFileDescriptor, DD_DragFileDescriptor>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragSoundFileDescriptor;
    static const DD_DragObjectType* const s_pObjectType;

    using DD_DescriptorClass::DD_DescriptorClass;

    std::string GetDragCompareInfo() const override { return "SND"; }
};
