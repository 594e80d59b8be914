#pragma once
// The parts of a payload, as DD_DragUtil::GetDragInfo splits it: each null
// when the payload has no such part. They stay the payload's.

class DD_DragFile;
class DD_DragFileDescriptor;
class DD_DragLevelDescriptorList;
class DD_DragLevelList;
class DD_DragObject;
class DD_DragObjectDataList;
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
