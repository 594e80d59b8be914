#pragma once
// The toolkit's side of a payload received in a drag: it makes the data
// object from the toolkit's drag data when the drop asks for it.

class CPersistentObjBase;

class DD_NativeDragObject
{
public:
    virtual ~DD_NativeDragObject() = default;
    // A new data object owned by the caller, or null.
    virtual CPersistentObjBase* ConvertNativeData() = 0;
};
