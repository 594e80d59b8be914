/*
 * Gives catalogs a type and tag of their own on top of the file descriptor; CreateFileDescriptor
 * has no branch that returns this class.
 */
#pragma once
// A library catalog being dragged.

#include "DD_DragFileDescriptor.h"

class DD_DragCatalogFileDescriptor
    : public DD_DescriptorClass<DD_DragCatalogFileDescriptor, DD_DragFileDescriptor>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragCatalogFileDescriptor;
    static const DD_DragObjectType* const s_pObjectType;

    using DD_DescriptorClass::DD_DescriptorClass;

    std::string GetDragCompareInfo() const override { return "CAT"; }
};
