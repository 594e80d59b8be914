#pragma once
// The toolkit's side of a drag source: it runs the toolkit drag.

#include "DD_DropMode.h"

class DD_DragObject;
class DD_DragSource;

class DD_NativeDragSource
{
public:
    explicit DD_NativeDragSource(DD_DragSource& source) : m_source(source) {}
    virtual ~DD_NativeDragSource() = default;
    DD_NativeDragSource(const DD_NativeDragSource&) = delete;
    DD_NativeDragSource& operator=(const DD_NativeDragSource&) = delete;

    // Returns when the drag ends, with the action taken (none when cancelled).
    virtual DD_DropMode DoDragAndDrop(const DD_DropMode& allowed, const DD_DragObject& object) = 0;

protected:
    DD_DragSource& m_source;
};
