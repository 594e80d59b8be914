#pragma once
// A dragged file or library item. The class is the whole information (what
// the file is); the file itself travels in the data object (DD_DragFile).

#include "DD_DescriptorClass.h"
#include "DD_DragObjectDescriptor.h"

#include "UT_String.h"

#include <string>

class DD_DragFileDescriptor : public DD_DescriptorClass<DD_DragFileDescriptor, DD_DragObjectDescriptor>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragFileDescriptor;
    static const DD_DragObjectType* const s_pObjectType;

    DD_DragFileDescriptor() = default;

    // The descriptor of a file of that extension (no dot, any case), owned by
    // the caller; null for a file no drop target takes. Catalogs are never
    // made from an extension.
    static DD_DragFileDescriptor* CreateFileDescriptor(const UT_String& extension);

    // The three letters drop targets compare.
    virtual std::string GetDragCompareInfo() const { return "MML"; }
};
