#pragma once
// A dragged file or library item. The class is the whole information (what
// the file is); the file itself travels in the data object (DD_DragFile).

#include "DD_DescriptorClass.h"
#include "DD_DragObjectDescriptor.h"

#include <string>

class DD_DragFileDescriptor : public DD_DescriptorClass<DD_DragFileDescriptor, DD_DragObjectDescriptor>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragFileDescriptor;
    static const DD_DragObjectType* const s_pObjectType;

    DD_DragFileDescriptor() = default;

    // The three letters drop targets compare.
    virtual std::string GetDragCompareInfo() const { return "MML"; }
};
