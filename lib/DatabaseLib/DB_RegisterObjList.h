#pragma once
// The shared-object table of one object store. Writer and reader number the
// objects they register in the same order: null is 0 on both sides, then 1, 2...

#include <memory>
#include <unordered_map>
#include <vector>

class CPersistentObjBase;
class CPersistentStore;
class UT_ShareBase;

// Lifetime: every table entry stays valid while the table lives, so that a
// damaged reference can never reach a deleted object. A loaded shared object
// of a reference-counted class (UT_ShareBase) is held by the table until it is
// cleared; readers keep it in a UT_SharedPtr. Objects a reader drops while
// reading go to Discard, which deletes them with the table.
class DB_RegisterObjList
{
public:
    DB_RegisterObjList();
    ~DB_RegisterObjList();
    DB_RegisterObjList(const DB_RegisterObjList&) = delete;
    DB_RegisterObjList& operator=(const DB_RegisterObjList&) = delete;

    // Store side.
    unsigned int RegisterStore(void* object);
    bool IsRegistered(void* object) const;
    bool GetRegisteredIdStore(void* object, unsigned int& index) const;

    // Load side.
    // Inline: every path a drawing reads is registered.
    unsigned int RegisterLoad(void* object)
    {
        m_load.push_back(object);
        m_loadIsObject.push_back(false);
        return static_cast<unsigned int>(m_load.size() - 1);
    }
    bool GetRegisteredIdLoad(void* object, unsigned int& index) const;
    // Null beyond the table.
    void* GetRegisteredObj(unsigned int index) const;
    bool ReplaceRegisteredObject(unsigned int index, void* object);
    unsigned int GetLoadCount() const { return static_cast<unsigned int>(m_load.size()); }
    // Reads an unsigned 32-bit index and returns GetRegisteredObj of it.
    void* LoadRegisteredObjReference(CPersistentStore& store) const;

    // The shared-object encoding: marker 1 and the typed object the first
    // time, marker 0 and the index afterwards.
    void StoreRegisteredObj(CPersistentObjBase* object, CPersistentStore& store);
    // isNew tells whether the object was created by this call (the caller
    // then owns it) rather than found in the table.
    CPersistentObjBase* LoadRegisteredObj(CPersistentStore& store, bool* isNew = nullptr);
    // The two halves of it: the typed object after a marker other than 0,
    // and the object an index after marker 0 names (null beyond the table or
    // for an entry that is not a persistent object).
    CPersistentObjBase* LoadNewObject(CPersistentStore& store);
    CPersistentObjBase* GetLoadedObject(unsigned int index) const
    {
        if (index >= m_load.size() || !m_loadIsObject[index])
            return nullptr;
        return static_cast<CPersistentObjBase*>(m_load[index]);
    }

    // Deletes the object when the table is cleared or destroyed.
    void Discard(CPersistentObjBase* object);

    // Empties both tables and registers null at index 0 again; releases the
    // objects held and deletes the discarded ones.
    void Clear();

private:
    std::vector<void*> m_load;
    // Whether each load entry is a persistent object, so that a damaged
    // reference to private data of a class never reads as an object.
    std::vector<bool> m_loadIsObject;
    std::unordered_map<const void*, unsigned int> m_store;
    // Counts every registration, so that the numbering stays in step with a
    // reader that appends once per registration.
    unsigned int m_nextStoreIndex = 1;
    std::vector<const UT_ShareBase*> m_held;
    std::vector<std::unique_ptr<CPersistentObjBase>> m_discarded;
};
