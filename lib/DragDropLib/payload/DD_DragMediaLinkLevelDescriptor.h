/*
 * Marks an element as a media link by type and tag.
 */
#pragma once
// A dragged media-link element.

#include "DD_DragLevelDescriptor.h"

class DD_DragMediaLinkLevelDescriptor
    : public DD_DescriptorClass<DD_DragMediaLinkLevelDescriptor, DD_DragLevelDescriptor>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragMediaLinkLevelDescriptor;
    static const DD_DragObjectType* const s_pObjectType;

    using DD_DescriptorClass::DD_DescriptorClass;

    // DD_DragFileDescriptor returns this tag by default, so the tag alone does not tell the two
    // apart.
    std::string GetDragCompareInfo() const override { return "MML"; }
};
