/*
 * Writes a shared object in full once and as an index afterwards, and resolves such an index on
 * reading. Storing looks pointers up in a map, loading uses positions in a vector. A new object
 * goes out without its index, so StoreRegisteredObj and LoadNewObject must both number it after
 * its contents are done.
 */
#include "DB_RegisterObjList.h"

#include "CPersistentObjBase.h"
#include "CPersistentStore.h"
#include "CTypeInfoRepository.h"
#include "DB_Exception.h"
#include "UT_ShareBase.h"

#include <algorithm>
#include <typeinfo>

DB_RegisterObjList::DB_RegisterObjList()
{
    Clear();
}

DB_RegisterObjList::~DB_RegisterObjList()
{
    Clear();
}

void DB_RegisterObjList::Discard(CPersistentObjBase* object)
{
    if (object)
        m_discarded.emplace_back(object);
}

void DB_RegisterObjList::Clear()
{
    m_discarded.clear();
    // Gives back the one reference LoadNewObject took for each entry; an object is deleted only
    // when RemoveReference returns true.
    for (const UT_ShareBase* held : m_held)
        if (held->RemoveReference())
            delete held;
    m_held.clear();
    // Both load vectors must keep equal length: GetLoadedObject checks the index against m_load
    // alone.
    m_load.assign(1, nullptr);
    m_loadIsObject.assign(1, true);
    m_store.clear();
    m_store.emplace(nullptr, 0u);
    m_nextStoreIndex = 1;
}

unsigned int DB_RegisterObjList::RegisterStore(void* object)
{
    // Registering A, A, B returns 1, 2, 3, while the map holds A at 1 and B at 3.
    const unsigned int index = m_nextStoreIndex++;
    m_store.emplace(object, index); // a pointer registered again keeps its first index
    return index;
}

bool DB_RegisterObjList::IsRegistered(void* object) const
{
    return m_store.count(object) != 0;
}

bool DB_RegisterObjList::GetRegisteredIdStore(void* object, unsigned int& index) const
{
    const auto it = m_store.find(object);
    if (it == m_store.end())
        return false;
    index = it->second;
    return true;
}

bool DB_RegisterObjList::GetRegisteredIdLoad(void* object, unsigned int& index) const
{
    const auto it = std::find(m_load.begin(), m_load.end(), object);
    if (it == m_load.end())
        return false;
    index = static_cast<unsigned int>(it - m_load.begin());
    return true;
}

void* DB_RegisterObjList::GetRegisteredObj(unsigned int index) const
{
    return index < m_load.size() ? m_load[index] : nullptr;
}

bool DB_RegisterObjList::ReplaceRegisteredObject(unsigned int index, void* object)
{
    if (index >= m_load.size())
        return false;
    // The object flag stays as it was, so an entry flagged as an object needs a CPersistentObjBase
    // pointer here: GetLoadedObject casts it back unchecked.
    m_load[index] = object;
    return true;
}

void* DB_RegisterObjList::LoadRegisteredObjReference(CPersistentStore& store) const
{
    unsigned int index = 0;
    store >> index;
    return GetRegisteredObj(index);
}

void DB_RegisterObjList::StoreRegisteredObj(CPersistentObjBase* object, CPersistentStore& store)
{
    unsigned int index = 0;
    // Null is found at index 0 and leaves as marker 0, index 0, so the typeid below never
    // dereferences a null pointer.
    if (GetRegisteredIdStore(object, index)) {
        store << short(0) << index;
        return;
    }
    // A marker without its object would leave a file that cannot be read.
    unsigned short id = 0;
    if (!CTypeInfoRepository::FindId(typeid(*object), id))
        throw DB_Exception("Unable to store an object of an unregistered class");
    store << short(1);
    store.StoreObject(object);
    // Registered once complete, so nested shared objects get the lower indexes.
    RegisterStore(object);
}

CPersistentObjBase* DB_RegisterObjList::LoadRegisteredObj(CPersistentStore& store, bool* isNew)
{
    if (isNew)
        *isNew = false;
    short marker = 0;
    store >> marker;
    if (marker != 0) {
        CPersistentObjBase* object = LoadNewObject(store);
        if (isNew)
            *isNew = true;
        return object;
    }
    unsigned int index = 0;
    store >> index;
    return GetLoadedObject(index);
}

CPersistentObjBase* DB_RegisterObjList::LoadNewObject(CPersistentStore& store)
{
    CPersistentObjBase* object = store.LoadDynamic();
    // The cast of a null pointer gives null, so a null result is not held but still takes its
    // index below.
    if (const auto* shared = dynamic_cast<const UT_ShareBase*>(object)) {
        shared->AddReference();
        m_held.push_back(shared);
    }
    m_load.push_back(object);
    m_loadIsObject.push_back(true);
    return object;
}
