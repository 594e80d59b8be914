#pragma once
// The dope-sheet order of files before version 53: read, then thrown away.

#include "AS_CompositionOrder.h"
#include "DB_PersistentTypeIds.h"

class AS_DSCompositionOrder : public AS_CompositionOrder
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_DSCompositionOrder;
};
