#pragma once
// The holder of one 3D path of a peg; it owns the path.

#include "C3DFunction.h"
#include "SPO_FunctionHolder.h"

class C3DFunctionBox : public SPO_FunctionHolder<C3DFunction>
{
public:
    using SPO_FunctionHolder::SPO_FunctionHolder;
};
