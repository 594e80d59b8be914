/*
 * Owns a payload's descriptor and data, and converts a native object into the data on the first
 * request. Both release methods pass ownership to the caller.
 */
#include "DD_DragObject.h"

#include "DD_DragObjectDescriptor.h"
#include "DD_NativeDragObject.h"

DD_DragObject::DD_DragObject() : m_version(CPersistentStore::kCurrentVersion) {}

DD_DragObject::DD_DragObject(CPersistentObjBase* data, DD_DragObjectDescriptor* descriptor, int version)
    : m_version(version), m_descriptor(descriptor), m_data(data)
{
}

DD_DragObject::DD_DragObject(DD_NativeDragObject* native, DD_DragObjectDescriptor* descriptor)
    : m_version(CPersistentStore::kCurrentVersion), m_descriptor(descriptor), m_native(native)
{
}

// Defined here because the unique_ptr members need the complete types to delete them.
DD_DragObject::~DD_DragObject() = default;

CPersistentObjBase* DD_DragObject::GetDragDataObject() const
{
    if (!m_data && m_native) {
        m_data.reset(m_native->ConvertNativeData());
        // Asked once: a conversion that failed is not tried again.
        m_native.reset();
    }
    return m_data.get();
}

CPersistentObjBase* DD_DragObject::ReleaseDragDataObject()
{
    // Converts first, so the caller also gets data not yet requested; a second release returns
    // null.
    GetDragDataObject();
    return m_data.release();
}

DD_DragObjectDescriptor* DD_DragObject::ReleaseDragObjectDescriptor()
{
    return m_descriptor.release();
}

void DD_DragObject::SetParts(CPersistentObjBase* data, DD_DragObjectDescriptor* descriptor)
{
    // Replaces and deletes the parts held before; the version stays as it was.
    m_data.reset(data);
    m_descriptor.reset(descriptor);
}
