#pragma once
// The steps of a SWF gradient: up to 8 ratios with their colours; only the
// first count entries matter.

#include "flaRGBA.h"

class flaGradientSteps
{
public:
    static constexpr unsigned int kMaxSteps = 8;

    flaGradientSteps() = default;
    flaGradientSteps(flaGradientSteps const& other);
    flaGradientSteps& operator=(flaGradientSteps const& other);

    bool operator==(flaGradientSteps const& other) const;
    bool operator!=(flaGradientSteps const& other) const { return !(*this == other); }

    flaRGBA colors[kMaxSteps];
    unsigned char ratios[kMaxSteps] = {};
    unsigned int count = 0;
};
