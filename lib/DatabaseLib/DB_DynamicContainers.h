#pragma once
// Typed objects read as one class, alone or in containers of owned pointers.

#include "CPersistentObjBase.h"
#include "CPersistentStore.h"

#include <map>
#include <memory>
#include <vector>

// One typed object cast to T; an object of another class is dropped (deleted
// with the store's table, as shared objects inside may still be referred to)
// and null returned.
template <class T> std::unique_ptr<T> DB_LoadDynamicAs(CPersistentStore& store)
{
    CPersistentObjBase* object = store.LoadDynamic();
    T* item = dynamic_cast<T*>(object);
    if (!item)
        store.GetRegisterObjList().Discard(object);
    return std::unique_ptr<T>(item);
}

// Count, then each element's body (no type id: the reader knows the class).
template <class T> void DB_StoreVector(CPersistentStore& store, const std::vector<T*>& items)
{
    store.WriteCount(items.size());
    for (const T* item : items)
        item->Store(store);
}

// Count, then each element as a typed object.
template <class T> void DB_StoreDynamicVector(CPersistentStore& store, const std::vector<T*>& items)
{
    store.WriteCount(items.size());
    for (const T* item : items)
        store.StoreObject(item);
}

// Each element is appended, cast to T; an object of another class is dropped
// (deleted with the store's table) and appended as null. The caller owns the
// elements, also those read before an exception.
template <class T> void DB_LoadDynamicVector(CPersistentStore& store, std::vector<T*>& items)
{
    const std::size_t count = store.ReadCount();
    items.reserve(items.size() + (count < 4096 ? count : 4096));
    for (std::size_t i = 0; i < count; ++i) {
        CPersistentObjBase* object = store.LoadDynamic();
        T* item = dynamic_cast<T*>(object);
        if (!item)
            store.GetRegisterObjList().Discard(object); // shared objects inside may still be referred to
        items.push_back(item);
    }
}

// For each entry the key, then a typed object cast to V, kept only when it is
// a V (others are deleted with the store's table). A repeated key replaces
// the earlier value, which the table deletes too.
template <class K, class V, class C, class A>
void DB_LoadDynamicMap(CPersistentStore& store, std::map<K, V*, C, A>& items)
{
    const std::size_t count = store.ReadCount();
    for (std::size_t i = 0; i < count; ++i) {
        K key{};
        store >> key;
        CPersistentObjBase* object = store.LoadDynamic();
        V* value = dynamic_cast<V*>(object);
        if (!value) {
            store.GetRegisterObjList().Discard(object);
            continue;
        }
        auto [it, inserted] = items.try_emplace(key, value);
        if (!inserted) {
            store.GetRegisterObjList().Discard(it->second);
            it->second = value;
        }
    }
}
