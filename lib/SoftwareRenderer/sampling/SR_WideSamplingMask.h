#pragma once
// Folds one pixel's edge counters (row-major, 16 a row) into its coverage
// mask.

#include "SR_SamplingMask.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
        for (int row = 0; row < 16; ++row) {
            std::int8_t const* c = counters + row * 16;
            std::uint32_t odd = 0;
#if defined(__SSE2__)
            // The low bit of each counter moved to the sign bit, then gathered.
            __m128i const v = _mm_loadu_si128(reinterpret_cast<__m128i const*>(c));
            odd = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(v, 7)));
#else
            for (int column = 0; column < 16; ++column)
                odd |= static_cast<std::uint32_t>(c[column] & 1) << column;
#endif
            mask.Word(row >> 1) ^= odd << ((row & 1) * 16);
        }
        mask.MakeFullIfComplete();
    }
};
