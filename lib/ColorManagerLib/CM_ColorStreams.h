#pragma once
// Object-stream records of the small colour values, which live below the
// object stream and cannot define them themselves.

#include "CM_GradientData.h"
#include "CM_Rgba.h"

class CPersistentStore;

// Four bytes: red, green, blue, alpha.
CPersistentStore& operator<<(CPersistentStore& store, const CM_Rgba& colour);
CPersistentStore& operator>>(CPersistentStore& store, CM_Rgba& colour);

// Sixteen bytes: f64 position, the colour, i32 marker id.
CPersistentStore& operator<<(CPersistentStore& store, const CM_GradientData& marker);
CPersistentStore& operator>>(CPersistentStore& store, CM_GradientData& marker);
