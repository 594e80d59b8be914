#pragma once
// The parts of a payload, as DD_DragUtil::GetDragInfo splits it: each null
// when the payload has no such part. They stay the payload's.

class DD_DragFile;
class DD_DragFileDescriptor;
class DD_DragLevelDescriptorList;
class DD_DragLevelList;
class DD_DragObject;
class DD_DragObjectDataList;
class DD_DragObjectDescriptor;
class DD_DragObjectDescriptorList;

struct DD_DragParts
{
    explicit DD_DragParts(const DD_DragObject& object);

    DD_DragLevelDescriptorList* levelDescriptors = nullptr;
    DD_DragLevelList* levels = nullptr;
    DD_DragFileDescriptor* fileDescriptor = nullptr;
    DD_DragFile* file = nullptr;
    DD_DragObjectDescriptorList* descriptors = nullptr;
    DD_DragObjectDataList* data = nullptr;
};

// The element lists and the library item a payload carries, at its top or
// as entries of a list of parts (a template carries both, so that a target
// can take either): the first pair of each kind, null when there is none.
// They stay the payload's.
struct DD_CarriedParts
{
    explicit DD_CarriedParts(const DD_DragObject& object);

    DD_DragLevelDescriptorList* levelDescriptors = nullptr;
    DD_DragLevelList* levels = nullptr;
    DD_DragFileDescriptor* fileDescriptor = nullptr;
    DD_DragFile* file = nullptr;
};

// The same of a descriptor alone, for a target while the pointer moves.
struct DD_CarriedDescriptors
{
    explicit DD_CarriedDescriptors(const DD_DragObjectDescriptor& descriptor);

    const DD_DragLevelDescriptorList* levelDescriptors = nullptr;
    const DD_DragFileDescriptor* fileDescriptor = nullptr;
    // Whether they are entries of a list of parts rather than the whole payload.
    bool inList = false;
};
