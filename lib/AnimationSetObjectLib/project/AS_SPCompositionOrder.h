/*
 * Gives the composition order its own persistent type id and a virtual ChangeParent, which passes
 * the call to the base class unchanged.
 */
#pragma once
// The composition order every scene owns.

#include "AS_CompositionOrder.h"
#include "DB_PersistentTypeIds.h"

class AS_SPCompositionOrder : public AS_CompositionOrder
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_SPCompositionOrder;

    explicit AS_SPCompositionOrder(CDopeSheetObj* scene = nullptr) : AS_CompositionOrder(scene) {}

    virtual bool ChangeParent(int node, int newParent)
    {
        return AS_CompositionOrder::ChangeParent(node, newParent);
    }
};
