#pragma once
// The one handle through which a peg's shared motion shifts and renumbers a
// 3D path it holds.

#include "C3DFunction.h"

class SP_3DFunctionAccessor
{
public:
    explicit SP_3DFunctionAccessor(C3DFunction* function) : m_function(function) {}

    void OffsetPoints(int frame, int shift) { m_function->OffsetPoints(frame, shift); }
    void Resequence() { m_function->Resequence(); }

private:
    C3DFunction* m_function; // not owned
};
