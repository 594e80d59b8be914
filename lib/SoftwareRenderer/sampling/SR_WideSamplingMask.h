#pragma once
// Folds one pixel's edge counters into its coverage mask.

#include "SR_SamplingMask.h"

#include <cstdint>

struct SR_WideSamplingMask
{
    // The mask is made partial first (all or no bits). A sample whose
    // counter is odd lies below an odd number of the row's edge pieces: it
    // is on the other side of the outline than the row's top line says, so
    // its bit flips. This is the even-odd rule of the row's spans, whatever
    // the direction the outline runs in.
    static void CombineWithMask(std::int8_t const* counters, SR_SamplingMask& mask)
    {
        mask.Expand();
        for (int column = 0; column < 16; ++column) {
            std::int8_t const* c = counters + column * 16;
            for (int row = 0; row < 16; ++row)
                if (c[row] & 1)
                    mask.Word(row >> 1) ^= 1u << ((row & 1) * 16 + column);
        }
        mask.MakeFullIfComplete();
    }
};
