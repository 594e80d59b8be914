#pragma once
// Base of every persistent class: Store writes the fields, Load reads them back
// in the same order through the encodings of CPersistentStore.

class CPersistentStore;

class CPersistentObjBase
{
public:
    virtual void Load(CPersistentStore& store) = 0;
    virtual void Store(CPersistentStore& store) const = 0;
    virtual ~CPersistentObjBase();

    // Typed read into this object: the type id must be this class's.
    void LoadObject(CPersistentStore& store);
    // Typed write: type id, then the body; false (nothing written) when the
    // class is not registered.
    bool StoreObject(CPersistentStore& store) const;
    // Typed read of a new object, owned by the caller.
    static CPersistentObjBase* LoadDynamic(CPersistentStore& store);
};
