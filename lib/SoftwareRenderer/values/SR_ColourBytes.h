#pragma once
// The bytes a premultiplied colour gives a target pixel it replaces, as
// composition writes them: each channel / 255, 1 or more giving 255, 0 or
// less 0, else times 255, truncated. Textures keep their texels' bytes this
// way, so that shading a pixel need not convert them again.

#include "SR_Colour.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A word of a colour that does not replace its target (alpha below 1): no
// blue-green-red word has its fourth byte set.
inline constexpr std::uint32_t kSR_NotOpaqueWord = 0xFF000000u;

#if defined(__SSE2__)
// The clamping and scaling of each lane, all at once: the same products and
// truncations as one channel at a time.
inline __m128i SR_ClampBytes(__m128 value)
{
    __m128i const scaled = _mm_cvttps_epi32(_mm_mul_ps(value, _mm_set1_ps(255.0f)));
    __m128i const positive = _mm_castps_si128(_mm_cmpgt_ps(value, _mm_setzero_ps()));
    __m128i const whole = _mm_castps_si128(_mm_cmpge_ps(value, _mm_set1_ps(1.0f)));
    __m128i const below = _mm_andnot_si128(whole, _mm_and_si128(scaled, positive));
    return _mm_or_si128(below, _mm_and_si128(whole, _mm_set1_epi32(255)));
}
#endif

// Blue, green and red bytes of a colour that replaces its target, blue in
// the lowest byte, the fourth byte 0.
inline std::uint32_t SR_BlueGreenRedWord(SR_Colour const& colour)
{
#if defined(__SSE2__)
    static_assert(sizeof(SR_Colour) == 4 * sizeof(float), "blue, green, red and alpha side by side");
    __m128i const lanes = SR_ClampBytes(_mm_div_ps(_mm_loadu_ps(&colour.blue), _mm_set1_ps(255.0f)));
    __m128i const shorts = _mm_packs_epi32(lanes, lanes);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(shorts, shorts))) & 0x00FFFFFFu;
#else
    auto const byte = [](float value) -> std::uint32_t {
        if (value >= 1.0f)
            return 255u;
        if (!(value > 0.0f))
            return 0u;
        return static_cast<std::uint32_t>(value * 255.0f);
    };
    return byte(colour.blue / 255.0f) | byte(colour.green / 255.0f) << 8 | byte(colour.red / 255.0f) << 16;
#endif
}
