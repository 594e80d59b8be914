#pragma once
// What a widget that starts drags owns: it hands a payload to its native
// drag source and learns which action the drop took.

#include "DD_DropMode.h"

#include <memory>

class DD_DragObject;
class DD_NativeDragSource;

class DD_DragSource
{
public:
    DD_DragSource();
    virtual ~DD_DragSource();
    DD_DragSource(const DD_DragSource&) = delete;
    DD_DragSource& operator=(const DD_DragSource&) = delete;

    // Default options with the flag of the action taken, none when the drag
    // was cancelled or nothing of the program took it.
    virtual DD_DropMode DoDragAndDrop(const DD_DropMode& allowed, const DD_DragObject& object);
    // False: the toolkit's own cursors show the drag.
    virtual bool GiveCursorFeedback(const DD_DropMode&) { return false; }

    // Takes it, deleting an earlier one.
    void SetNativeDragSource(DD_NativeDragSource* native);

private:
    std::unique_ptr<DD_NativeDragSource> m_native;
};
