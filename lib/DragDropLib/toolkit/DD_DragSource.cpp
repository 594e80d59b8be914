/*
 * Forwards a drag to the native source it owns, and answers with default options while none is
 * set.
 */
#include "DD_DragSource.h"

#include "DD_NativeDragSource.h"

DD_DragSource::DD_DragSource() = default;
DD_DragSource::~DD_DragSource() = default;

void DD_DragSource::SetNativeDragSource(DD_NativeDragSource* native)
{
    m_native.reset(native);
}

DD_DropMode DD_DragSource::DoDragAndDrop(const DD_DropMode& allowed, const DD_DragObject& object)
{
    return m_native ? m_native->DoDragAndDrop(allowed, object) : DD_DropMode();
}
