#pragma once
// A persistent part of the project that belongs to a library above this one
// (pen styles, user colour settings). It is made through the type registry
// from its persistent type id, so it exists whenever its library is part of
// the program, and is written and read as a typed object. Without its library
// the part is absent and takes no place in the stream.

#include "CPersistentObjBase.h"

#include <memory>

class CPersistentStore;

class AS_ProjectPart
{
public:
    explicit AS_ProjectPart(unsigned short typeId);

    CPersistentObjBase* Get() const { return m_object.get(); }
    void Store(CPersistentStore& store) const;
    // In place: the typed object read must be of the part's own class.
    void Load(CPersistentStore& store);

private:
    std::unique_ptr<CPersistentObjBase> m_object;
};
