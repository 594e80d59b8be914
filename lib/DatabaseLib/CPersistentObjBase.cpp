/*
 * Forwards typed reads and writes to CPersistentStore, which handles the type id and then calls
 * back the object's Load or Store.
 */
#include "CPersistentObjBase.h"

#include "CPersistentStore.h"

CPersistentObjBase::~CPersistentObjBase() = default;

void CPersistentObjBase::LoadObject(CPersistentStore& store)
{
    store.LoadObject(this);
}

bool CPersistentObjBase::StoreObject(CPersistentStore& store) const
{
    return store.StoreObject(this);
}

CPersistentObjBase* CPersistentObjBase::LoadDynamic(CPersistentStore& store)
{
    return store.LoadDynamic();
}
