#pragma once
// Shared data of a vector drawing element and its clones. The drawings it will
// own are added with the drawings of an element.

#include "AS_CommonLevel.h"
#include "DB_PersistentTypeIds.h"

class AS_CommonVectorDrawingLevel : public AS_CommonLevel
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_CommonVectorDrawingLevel;

    AS_CommonVectorDrawingLevel() = default;
    AS_CommonVectorDrawingLevel(const UT_String& name, const AS_CommonLevelId& id) : AS_CommonLevel(name, id)
    {
    }
};
