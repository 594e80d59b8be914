#pragma once
// The level type codes and texts shown for the elements of a template, and
// the kind of item file an extension names.

#include "UT_String.h"

class DD_DragLevelDescriptor;

class TB_Utilities
{
public:
    // 0 for null or a descriptor of no element kind.
    static unsigned int GetLevelType(const DD_DragLevelDescriptor* descriptor);
    static UT_String GetLevelTypeAsString(const DD_DragLevelDescriptor* descriptor);
    // TB_Node::FileKind: 1 template, 2 image, 3 movie, 4 sound, 0 none.
    static int GetFileFormat(const UT_String& extension);
};
