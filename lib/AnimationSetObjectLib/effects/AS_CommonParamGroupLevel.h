#pragma once
// The shared data of a parameter group: the shared level data alone.

#include "AS_CommonLevel.h"
#include "DB_PersistentTypeIds.h"

class AS_CommonParamGroupLevel : public AS_CommonLevel
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_CommonParamGroupLevel;

    using AS_CommonLevel::AS_CommonLevel;
};
