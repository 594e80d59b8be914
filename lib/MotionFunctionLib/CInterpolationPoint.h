#pragma once
// A key of the linear function: no handles.

#include "SPO_PointWithoutHandles.h"

class CInterpolationPoint : public SPO_PointWithoutHandles
{
public:
    CInterpolationPoint() = default;

    CFunctionPoint* Clone() const override { return new CInterpolationPoint(*this); }

private:
    CInterpolationPoint(const CInterpolationPoint&) = default;
};
