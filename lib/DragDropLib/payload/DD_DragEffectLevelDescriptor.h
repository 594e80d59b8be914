/*
 * Marks an element as an effect by type and tag alone; Load and Store are the level descriptor's,
 * so the body has the same layout.
 */
#pragma once
// A dragged effect element.

#include "DD_DragLevelDescriptor.h"

class DD_DragEffectLevelDescriptor
    : public DD_DescriptorClass<DD_DragEffectLevelDescriptor, DD_DragLevelDescriptor>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragEffectLevelDescriptor;
    static const DD_DragObjectType* const s_pObjectType;

    using DD_DescriptorClass::DD_DescriptorClass;

    std::string GetDragCompareInfo() const override { return "EFF"; }
};
