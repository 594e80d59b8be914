#pragma once
// One sample of a sampled 1D function.

struct CCurvePoint
{
    double frame = 0.0;
    double value = 0.0;
    // The curve holds this value up to the next sample.
    bool constant = false;
};
