#pragma once
// An angle in degrees or radians, converted on reading.

#include "UT_UnitValue.h"

enum class UT_AngleUnit : int { eDegrees = 0, eRadians = 1 };

class UT_Angle : public UT_UnitValue<UT_AngleUnit, 2>
{
public:
    using enum UT_AngleUnit;

    UT_Angle();
};
