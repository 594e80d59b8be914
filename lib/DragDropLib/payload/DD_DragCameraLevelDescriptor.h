/*
 * Gives camera elements their own type and tag, so CompatibleName accepts this class's name first
 * and then those of the level descriptor's bases.
 */
#pragma once
// A dragged camera element.

#include "DD_DragLevelDescriptor.h"

class DD_DragCameraLevelDescriptor
    : public DD_DescriptorClass<DD_DragCameraLevelDescriptor, DD_DragLevelDescriptor>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragCameraLevelDescriptor;
    static const DD_DragObjectType* const s_pObjectType;

    using DD_DescriptorClass::DD_DescriptorClass;

    std::string GetDragCompareInfo() const override { return "CAM"; }
};
