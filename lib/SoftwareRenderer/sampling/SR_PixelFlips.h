#pragma once
// The edge pieces running through a pixel row flip the samples below
// themselves; only the parity matters to the even-odd rule, so a column of
// samples changes by two word operations, not one counter a sample. The
// flips of one pixel's columns are gathered in registers and applied to its
// coverage mask at once.

#include "SR_SamplingMask.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// [column][n]: the mask bits of sample rows 0 .. n - 1 of one column, n
// from 0 to 16; entry 17 flips nothing either, for counts past the column.
struct SR_ColumnBitsTable
{
    static constexpr int kCounts = 18;
    alignas(16) std::uint32_t words[16][kCounts][SR_SamplingMask::kWords] = {};
};

constexpr SR_ColumnBitsTable SR_MakeColumnBitsTable()
{
    SR_ColumnBitsTable table;
    for (int column = 0; column < 16; ++column)
        for (int n = 0; n <= 16; ++n)
            for (int row = 0; row < n; ++row)
                table.words[column][n][row >> 1] |= 1u << ((row & 1) * 16 + column);
    return table;
}

class SR_PixelFlips
{
public:
    static constexpr SR_ColumnBitsTable kColumnBits = SR_MakeColumnBitsTable();

    // Flips the bits of one kColumnBits entry.
    void AddBits(std::uint32_t const* flip)
    {
#if defined(__SSE2__)
        auto const* with = reinterpret_cast<__m128i const*>(flip);
        m_low = _mm_xor_si128(m_low, _mm_load_si128(with));
        m_high = _mm_xor_si128(m_high, _mm_load_si128(with + 1));
#else
        for (int i = 0; i < SR_SamplingMask::kWords; ++i)
            m_words[i] ^= flip[i];
#endif
    }
    // Whether some column flipped: entries of different columns share no
    // bit, so flips cancel out only where none took place.
    bool Any() const
    {
#if defined(__SSE2__)
        __m128i const zero = _mm_cmpeq_epi32(_mm_or_si128(m_low, m_high), _mm_setzero_si128());
        return _mm_movemask_epi8(zero) != 0xFFFF;
#else
        std::uint32_t any = 0;
        for (std::uint32_t w : m_words)
            any |= w;
        return any != 0;
#endif
    }

    // Flips the samples of mask, made partial first (all or no bits). A
    // sample flipped an odd number of times lies below an odd number of
    // the row's edge pieces: it is on the other side of the outline than
    // the row's top line says. This is the even-odd rule of the row's
    // spans, whatever the direction the outline runs in. A mask left
    // with every bit is full, so that later flips start from all bits.
    void ApplyTo(SR_SamplingMask& mask) const
    {
#if defined(__SSE2__)
        // A full or empty mask's bits are all or none: only a partial
        // one's are read.
        auto* words = reinterpret_cast<__m128i*>(&mask.Word(0));
        __m128i low = m_low, high = m_high;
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
            mask.Word(i) ^= m_words[i];
        mask.MakeFullIfComplete();
#endif
    }

private:
#if defined(__SSE2__)
    __m128i m_low = _mm_setzero_si128();
    __m128i m_high = _mm_setzero_si128();
#else
    std::uint32_t m_words[SR_SamplingMask::kWords] = {};
#endif
};
