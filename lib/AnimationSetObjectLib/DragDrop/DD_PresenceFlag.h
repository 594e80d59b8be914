#pragma once
// The optional typed items of the payload records: one byte, 1 when the
// item is absent and 0 when it follows as a typed object.

#include "CPersistentObjBase.h"
#include "CPersistentStore.h"

#include <memory>

inline void DD_StoreOptional(CPersistentStore& store, const CPersistentObjBase* item)
{
    store << static_cast<unsigned char>(item ? 0 : 1);
    if (item)
        store.StoreObject(item);
}

inline std::unique_ptr<CPersistentObjBase> DD_LoadOptional(CPersistentStore& store)
{
    unsigned char absent = 1;
    store >> absent;
    if (absent)
        return nullptr;
    return std::unique_ptr<CPersistentObjBase>(store.LoadDynamic());
}
