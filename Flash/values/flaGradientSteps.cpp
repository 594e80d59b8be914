/*
 * Copies and compares gradients by their first count entries, so leftovers beyond count neither
 * travel nor affect equality.
 */
#include "flaGradientSteps.h"

#include <algorithm>

flaGradientSteps::flaGradientSteps(flaGradientSteps const& other)
{
    *this = other;
}

flaGradientSteps& flaGradientSteps::operator=(flaGradientSteps const& other)
{
    // A count of 10 is cut to 8, which keeps the loop inside both arrays.
    count = std::min(other.count, kMaxSteps);
    for (unsigned int i = 0; i < count; ++i) {
        colors[i] = other.colors[i];
        ratios[i] = other.ratios[i];
    }
    return *this;
}

bool flaGradientSteps::operator==(flaGradientSteps const& other) const
{
    if (count != other.count)
        return false;
    for (unsigned int i = 0; i < count && i < kMaxSteps; ++i)
        if (ratios[i] != other.ratios[i] || colors[i] != other.colors[i])
            return false;
    return true;
}
