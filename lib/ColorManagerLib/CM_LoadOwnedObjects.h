#pragma once
// Reads a count and that many typed objects of class T, owned by the caller.
// Objects of another class are dropped (never kept as nulls); on a stream
// error the objects read so far are destroyed before the error passes on.

#include "DB_DynamicContainers.h"

#include <vector>

template <class T> std::vector<T*> CM_LoadOwnedObjects(CPersistentStore& store)
{
    std::vector<T*> read;
    try {
        DB_LoadDynamicVector(store, read);
    } catch (...) {
        for (T* object : read)
            delete object;
        throw;
    }
    std::erase(read, nullptr);
    return read;
}
