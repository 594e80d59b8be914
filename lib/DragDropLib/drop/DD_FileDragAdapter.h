#pragma once
// A library item in a drag: the item's file record (its guid and name) and
// the descriptor that says what it is (template, Flash movie, image, sound).
// Callers that only lend the two release both before the adapter goes.

#include "AS_COVisIdx.h"
#include "DD_DragObject.h"
#include "DD_DropMode.h"

#include <string>

class DD_DragFile;
class DD_DragFileDescriptor;

class DD_FileDragAdapter : public DD_DragObject
{
public:
    DD_FileDragAdapter(DD_DragFile* file, DD_DragFileDescriptor* descriptor);

    // The options to drop the item with onto the element at `at`, or default
    // options when it fits there: any item onto a media link (always as a
    // link), an image onto a bitmap element, a sound onto a sound element.
    // Templates and movies become new elements, which need no test.
    static DD_DropMode CanDrop(const DD_DropMode& options, const std::string& fileInfo,
                               const std::string& targetInfo, AS_COVisIdx at);
};
