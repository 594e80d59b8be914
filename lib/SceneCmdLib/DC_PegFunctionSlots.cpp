/*
 * Duplicates peg functions for the commands to keep, passing null through and, for a C3DFunction,
 * clearing the copy's discretization.
 */
#include "DC_PegFunctionSlots.h"

#include "C3DFunction.h"
#include "CFunctionBase.h"

namespace DC_PegFunctionSlots {

CFunctionBase* Copy(const CFunctionBase* f)
{
    return f ? f->Duplicate(true) : nullptr;
}

C3DFunction* Copy(C3DFunction* f)
{
    if (!f)
        return nullptr;
    C3DFunction* copy = f->Duplicate(true);
    copy->ClearDiscretization();
    return copy;
}

} // namespace DC_PegFunctionSlots
