#pragma once
// A key of the linear 3D path: always made locked in time.

#include "C3DFunctionPoint.h"

class C3DInterpolationPoint : public C3DFunctionPoint
{
public:
    C3DInterpolationPoint() : C3DFunctionPoint(false, true) {}

    C3DFunctionPoint* Clone() const override { return new C3DInterpolationPoint(*this); }
};
