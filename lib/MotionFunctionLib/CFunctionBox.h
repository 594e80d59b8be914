#pragma once
// The holder of one 1D function of a peg or camera; it owns the function.

#include "CFunctionBase.h"
#include "SPO_FunctionHolder.h"

class CFunctionBox : public SPO_FunctionHolder<CFunctionBase>
{
public:
    using SPO_FunctionHolder::SPO_FunctionHolder;
};
