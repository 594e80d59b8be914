#pragma once
// A key of the velocity-based function: a frame and a value, no handles.

#include "SPO_PointWithoutHandles.h"

class CVelocityBasedPoint : public SPO_PointWithoutHandles
{
public:
    CVelocityBasedPoint() = default;

    CFunctionPoint* Clone() const override { return new CVelocityBasedPoint(*this); }

private:
    CVelocityBasedPoint(const CVelocityBasedPoint&) = default;
};
