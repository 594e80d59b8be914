/*
 * Keeps three process-wide tables, id to factory, run-time type to id and name to id, which one
 * registration call fills together. Writing goes from an object's dynamic type to its id; reading
 * goes from the id in the stream to the factory that makes the object. The tables have no lock, so
 * registrations must be finished before several threads look things up.
 */
#include "CTypeInfoRepository.h"

#include "CPersistentObjBase.h"
#include "CPersistentStore.h"

#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace {

// Created on first use, so registrations from any translation unit's static
// initialisation find them ready.
std::unordered_map<unsigned short, CPersistentTypeBase*>& Factories()
{
    static std::unordered_map<unsigned short, CPersistentTypeBase*> table;
    return table;
}

std::unordered_map<std::type_index, unsigned short>& RuntimeTypes()
{
    static std::unordered_map<std::type_index, unsigned short> table;
    return table;
}

std::map<std::string, unsigned short>& Names()
{
    static std::map<std::string, unsigned short> table;
    return table;
}

} // namespace

void CTypeInfoRepository::RegisterClassInfo(const char* name, unsigned short id, const std::type_info& type,
                                            CPersistentTypeBase* factory)
{
    // The tables are checked separately: a second class registering id 7 leaves the first factory
    // in place, yet its own type is still entered under 7. Ids must therefore be unique for a
    // class to read back as itself.
    Factories().try_emplace(id, factory);
    RuntimeTypes().try_emplace(std::type_index(type), id);
    if (name)
        Names().try_emplace(name, id);
}

CPersistentTypeBase* CTypeInfoRepository::GetPersistentType(CPersistentStore& store)
{
    unsigned short id = 0;
    store >> id;
    if (CPersistentTypeBase* factory = FindFactory(id))
        return factory;
    unsigned char skipped[10];
    store.LoadBuffer(skipped, sizeof skipped);
    return nullptr;
}

bool CTypeInfoRepository::MarkInstance(CPersistentStore& store, const CPersistentObjBase* object)
{
    unsigned short id = 0;
    // The null test comes first because typeid on a dereferenced null polymorphic pointer throws
    // std::bad_typeid.
    if (!object || !FindId(typeid(*object), id))
        return false;
    store << id;
    return true;
}

bool CTypeInfoRepository::VerifyInstance(CPersistentStore& store, const CPersistentObjBase* object)
{
    unsigned short read = 0;
    // The id is consumed before the object is looked at, so the stream moves past it even for a
    // null object or a mismatch.
    store >> read;
    unsigned short id = 0;
    return object && FindId(typeid(*object), id) && id == read;
}

CPersistentTypeBase* CTypeInfoRepository::FindFactory(unsigned short id)
{
    const auto it = Factories().find(id);
    return it == Factories().end() ? nullptr : it->second;
}

bool CTypeInfoRepository::FindId(const std::type_info& type, unsigned short& id)
{
    const auto it = RuntimeTypes().find(std::type_index(type));
    if (it == RuntimeTypes().end())
        return false;
    id = it->second;
    return true;
}

bool CTypeInfoRepository::FindIdByName(const char* name, unsigned short& id)
{
    if (!name)
        return false;
    const auto it = Names().find(name);
    if (it == Names().end())
        return false;
    id = it->second;
    return true;
}
