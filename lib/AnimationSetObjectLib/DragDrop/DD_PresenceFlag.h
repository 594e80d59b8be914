#pragma once
// The optional typed items of the payload records: one byte, 1 when the
// item is absent and 0 when it follows as a typed object.

#include "CPersistentObjBase.h"
#include "CPersistentStore.h"
#include "DB_PersistentTypeIds.h"

#include <memory>

inline void DD_StoreOptional(CPersistentStore& store, const CPersistentObjBase* item)
{
    store << static_cast<unsigned char>(item ? 0 : 1);
    if (item)
        store.StoreObject(item);
}

// A payload holds only the drag-and-drop classes: an object of any other
// class, which no payload writer makes, is damaged data and is not made
// (a drag from another program could otherwise build any object at all).
inline CPersistentObjBase* DD_LoadPayloadItem(CPersistentStore& store)
{
    return store.LoadDynamic(DB_TypeId::kDD_DragDataStore, DB_TypeId::kDD_DragOffset);
}

inline std::unique_ptr<CPersistentObjBase> DD_LoadOptional(CPersistentStore& store)
{
    unsigned char absent = 1;
    store >> absent;
    if (absent)
        return nullptr;
    return std::unique_ptr<CPersistentObjBase>(DD_LoadPayloadItem(store));
}
