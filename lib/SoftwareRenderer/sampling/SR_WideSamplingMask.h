#pragma once
// Folds one pixel's edge parity into its coverage mask.

#include "SR_SamplingMask.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct SR_WideSamplingMask
{
    // The mask is made partial first (all or no bits). A sample whose parity
    // is odd lies below an odd number of the row's edge pieces: it is on the
    // other side of the outline than the row's top line says, so its bit
    // flips. This is the even-odd rule of the row's spans, whatever the
    // direction the outline runs in.
    static void CombineWithMask(std::uint32_t const* parity, SR_SamplingMask& mask)
    {
#if defined(__SSE2__)
        // Both halves at once; the mask is full when no bit is left clear.
        // A full or empty mask's bits are all or none: only a partial one's
        // are read.
        auto* words = reinterpret_cast<__m128i*>(&mask.Word(0));
        auto const* flips = reinterpret_cast<__m128i const*>(parity);
        __m128i low = _mm_loadu_si128(flips), high = _mm_loadu_si128(flips + 1);
        if (mask.IsPartial()) {
            low = _mm_xor_si128(_mm_loadu_si128(words), low);
            high = _mm_xor_si128(_mm_loadu_si128(words + 1), high);
        } else if (mask.IsFull()) {
            __m128i const all = _mm_set1_epi32(-1);
            low = _mm_xor_si128(all, low);
            high = _mm_xor_si128(all, high);
        }
        mask.SetPartial();
        _mm_storeu_si128(words, low);
        _mm_storeu_si128(words + 1, high);
        __m128i const all = _mm_cmpeq_epi32(_mm_and_si128(low, high), _mm_set1_epi32(-1));
        if (_mm_movemask_epi8(all) == 0xFFFF)
            mask.SetFull();
#else
        mask.Expand();
        for (int i = 0; i < SR_SamplingMask::kWords; ++i)
            mask.Word(i) ^= parity[i];
        mask.MakeFullIfComplete();
#endif
    }
};
