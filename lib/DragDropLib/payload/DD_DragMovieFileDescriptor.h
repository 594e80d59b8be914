/*
 * Marks a dragged file as a movie by type and tag; CreateFileDescriptor returns it for "swf" in
 * any case, after its other tests fail.
 */
#pragma once
// A Flash movie file being dragged.

#include "DD_DragFileDescriptor.h"

class DD_DragMovieFileDescriptor
    : public DD_DescriptorClass<DD_DragMovieFileDescriptor, DD_DragFileDescriptor>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragMovieFileDescriptor;
    static const DD_DragObjectType* const s_pObjectType;

    using DD_DescriptorClass::DD_DescriptorClass;

    std::string GetDragCompareInfo() const override { return "MOV"; }
};
