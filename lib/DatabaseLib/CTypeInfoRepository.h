#pragma once
// Maps persistent type ids to class factories and run-time types to ids. Filled
// during static initialisation, read-only afterwards.

#include <typeinfo>

class CPersistentObjBase;
class CPersistentStore;
class CPersistentTypeBase;

class CTypeInfoRepository
{
public:
    // An id, type or name already present keeps its first registration. The
    // name may be null (then it is not entered in the name table).
    static void RegisterClassInfo(const char* name, unsigned short id, const std::type_info& type,
                                  CPersistentTypeBase* factory);

    // Reads an unsigned short id; for an unknown id reads and discards the
    // next 10 bytes and returns null.
    static CPersistentTypeBase* GetPersistentType(CPersistentStore& store);
    // Writes the id of the object's most derived class; false (nothing
    // written) for an unregistered class.
    static bool MarkInstance(CPersistentStore& store, const CPersistentObjBase* object);
    // Reads an id; true when it is the id of the object's most derived class.
    static bool VerifyInstance(CPersistentStore& store, const CPersistentObjBase* object);

    // Lookups without a stream.
    static CPersistentTypeBase* FindFactory(unsigned short id);
    static bool FindId(const std::type_info& type, unsigned short& id);
    static bool FindIdByName(const char* name, unsigned short& id);
};
