#pragma once
// The data a camera shares with its clones: the shared level data alone.

#include "AS_CommonLevel.h"
#include "DB_PersistentTypeIds.h"

class AS_CommonCameraLevel : public AS_CommonLevel
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_CommonCameraLevel;

    AS_CommonCameraLevel() = default;
    AS_CommonCameraLevel(const UT_String& name, const AS_CommonLevelId& id) : AS_CommonLevel(name, id) {}
    // The source contributes nothing: a duplicate starts its own series.
    AS_CommonCameraLevel(const UT_String& name, const AS_CommonLevelId& id, const AS_CommonCameraLevel*)
        : AS_CommonLevel(name, id)
    {
    }
};
