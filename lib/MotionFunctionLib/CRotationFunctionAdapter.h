#pragma once
// The function editor's view of a peg's rotation angle.

#include "CFunctionAdapter.h"

class CRotationFunctionAdapter : public CFunctionAdapter
{
public:
    explicit CRotationFunctionAdapter(CFunctionBox* box) : CFunctionAdapter(box) {}
};
