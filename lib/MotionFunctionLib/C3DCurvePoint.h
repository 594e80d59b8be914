#pragma once
// One sample of a sampled 3D path.

#include "C3DPoint.h"

struct C3DCurvePoint
{
    C3DPoint position;
    // A frame that may be fractional.
    double time = 0.0;
    // The path holds this position up to the next sample.
    bool constantFollows = false;
};
