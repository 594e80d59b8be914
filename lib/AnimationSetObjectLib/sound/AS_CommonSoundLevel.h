#pragma once
// The shared data of a sound element or a media-link element: the shared
// level data alone (its name).

#include "AS_CommonLevel.h"
#include "DB_PersistentTypeIds.h"

class AS_CommonSoundLevel : public AS_CommonLevel
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_CommonSoundLevel;

    using AS_CommonLevel::AS_CommonLevel;
};
