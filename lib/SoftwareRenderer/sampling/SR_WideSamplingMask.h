#pragma once
// Folds one pixel's edge parity into its coverage mask.

#include "SR_SamplingMask.h"

#include <cstdint>

struct SR_WideSamplingMask
{
    // The mask is made partial first (all or no bits). A sample whose parity
    // is odd lies below an odd number of the row's edge pieces: it is on the
    // other side of the outline than the row's top line says, so its bit
    // flips. This is the even-odd rule of the row's spans, whatever the
    // direction the outline runs in.
    static void CombineWithMask(std::uint32_t const* parity, SR_SamplingMask& mask)
    {
        mask.Expand();
        for (int i = 0; i < SR_SamplingMask::kWords; ++i)
            mask.Word(i) ^= parity[i];
        mask.MakeFullIfComplete();
    }
};
