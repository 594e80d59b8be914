/*
 * Clamps the chosen alpha, so an override of 150 gives 100.
 */
#include "XRV_MovieClipAlpha.h"

#include <algorithm>

float XRV_MovieClipAlpha(bool overrideEnabled, int percentage)
{
    const float alpha = overrideEnabled ? static_cast<float>(percentage) : 0.0f;
    return std::clamp(alpha, 0.0f, 100.0f);
}
