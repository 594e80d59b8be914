#pragma once
// The function editor's view of a peg's skew angle.

#include "CFunctionAdapter.h"

class CShearingFunctionAdapter : public CFunctionAdapter
{
public:
    explicit CShearingFunctionAdapter(CFunctionBox* box) : CFunctionAdapter(box) {}
};
