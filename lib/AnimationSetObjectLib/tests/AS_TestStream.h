#pragma once
// An object written as a typed object and read back into a new one.

#include "CPersistentStore.h"
#include "DB_MemFile.h"

#include <memory>

template <class T>
std::unique_ptr<T> AS_ReadBack(const CPersistentObjBase& object, int version, bool inMemory)
{
    DB_MemFile memory;
    CPersistentStore store(memory, inMemory);
    store.SetFileVersion(version);
    store.StoreObject(&object);
    store.Rewind();
    std::unique_ptr<CPersistentObjBase> read(store.LoadDynamic());
    return std::unique_ptr<T>(dynamic_cast<T*>(read.release()));
}
