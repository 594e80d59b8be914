#pragma once
// The one handle through which a peg's shared motion shifts and renumbers a
// 1D function it holds.

#include "CFunctionBase.h"

class SP_FunctionAccessor
{
public:
    explicit SP_FunctionAccessor(CFunctionBase* function) : m_function(function) {}

    void OffsetPoints(int frame, int shift) { m_function->OffsetPoints(frame, shift); }
    void Resequence() { m_function->Resequence(); }

private:
    CFunctionBase* m_function; // not owned
};
