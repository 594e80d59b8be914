#pragma once
// A drag payload: a descriptor of what is dragged and the data object that
// holds it, with the object-stream version the data was made under. A
// payload received from the toolkit makes its data object on first request
// from its native drag object.

#include "CPersistentObjBase.h"
#include "CPersistentStore.h"

#include <memory>

class DD_DragObjectDescriptor;
class DD_NativeDragObject;

class DD_DragObject
{
public:
    DD_DragObject();
    // Takes both.
    DD_DragObject(CPersistentObjBase* data, DD_DragObjectDescriptor* descriptor,
                  int version = CPersistentStore::kCurrentVersion);
    DD_DragObject(DD_NativeDragObject* native, DD_DragObjectDescriptor* descriptor);
    virtual ~DD_DragObject();
    DD_DragObject(const DD_DragObject&) = delete;
    DD_DragObject& operator=(const DD_DragObject&) = delete;

    DD_DragObjectDescriptor* GetDragObjectDescriptor() const { return m_descriptor.get(); }
    int GetDataVersion() const { return m_version; }
    // The data object, made once from the native object when none is held;
    // null when none can be made.
    CPersistentObjBase* GetDragDataObject() const;
    // Hand the part to the caller; the object forgets it.
    CPersistentObjBase* ReleaseDragDataObject();
    DD_DragObjectDescriptor* ReleaseDragObjectDescriptor();

protected:
    // For the adapters that fill an empty object.
    void SetParts(CPersistentObjBase* data, DD_DragObjectDescriptor* descriptor);

private:
    int m_version;
    std::unique_ptr<DD_DragObjectDescriptor> m_descriptor;
    mutable std::unique_ptr<CPersistentObjBase> m_data;
    mutable std::unique_ptr<DD_NativeDragObject> m_native;
};
