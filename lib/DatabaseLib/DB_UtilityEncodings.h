#pragma once
// Object-stream encodings of the small shared types of the utilities library,
// which sits below the object stream and cannot define them itself.

#include "CPersistentObjBase.h"
#include "CPersistentStore.h"
#include "UT_Id.h"
#include "UT_NodePosition.h"
#include "UT_ShareBase.h"
#include "UT_SharedPtr.h"

#include <typeinfo>

// One long long. Inline: every line style and colour carries one.
inline CPersistentStore& operator<<(CPersistentStore& store, const UT_Id& id)
{
    return store << static_cast<long long>(id.AsInt64());
}
inline CPersistentStore& operator>>(CPersistentStore& store, UT_Id& id)
{
    long long value = 0;
    store >> value;
    id = UT_Id::FromInt64(value);
    return store;
}

// A vector of unsigned int: count, then the indexes from the root down.
CPersistentStore& operator<<(CPersistentStore& store, const UT_NodePosition& position);
CPersistentStore& operator>>(CPersistentStore& store, UT_NodePosition& position);

// A shared object: written once per stream, then referred to by index.
template <class T> CPersistentStore& operator<<(CPersistentStore& store, const UT_SharedPtr<T>& pointer)
{
    store.StoreRegisteredObj(const_cast<std::remove_const_t<T>*>(pointer.get()));
    return store;
}

// The object as a T, or null. Most objects read are exactly a T, which a
// type comparison tells sooner than a search of the class graph.
template <class T> T* DB_ObjectAs(CPersistentObjBase* object)
{
    if constexpr (requires { static_cast<T*>(object); })
        if (object && typeid(*object) == typeid(T))
            return static_cast<T*>(object);
    return dynamic_cast<T*>(object);
}

// Null when the stored object is not a T.
template <class T> CPersistentStore& operator>>(CPersistentStore& store, UT_SharedPtr<T>& pointer)
{
    bool isNew = false;
    CPersistentObjBase* object = store.LoadRegisteredObj(&isNew);
    T* typed = DB_ObjectAs<T>(object);
    // Nobody takes a new object of another class: the table deletes it at the
    // end (it holds counted ones itself).
    if (!typed && isNew && !dynamic_cast<UT_ShareBase*>(object))
        store.GetRegisterObjList().Discard(object);
    pointer = typed;
    return store;
}
