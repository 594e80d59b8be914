#pragma once
// The factory of one persistent class.

class CPersistentObjBase;

class CPersistentTypeBase
{
public:
    virtual ~CPersistentTypeBase() = default;
    // A new, empty object of the class, owned by the caller.
    virtual CPersistentObjBase* CreateObject() = 0;
};
