#pragma once
// Per pixel of a row, the parity of the edge pieces above each of its 256
// samples (16 rows x 16 columns, row 0 the lowest), laid out as a coverage
// mask's bits: the edges running through the row flip the samples below
// themselves. Only the parity matters to the even-odd rule, so a column of
// samples changes by two word operations, not one counter a sample. Only
// the pixels an edge reached are reset and combined.

#include "SR_MaskLine.h"
#include "SR_SamplingMask.h"

#include <array>
#include <cstdint>
#include <vector>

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

class SR_WideMaskLine
{
public:
    static constexpr int kWords = SR_SamplingMask::kWords;
    static constexpr SR_ColumnBitsTable kColumnBits = SR_MakeColumnBitsTable();

    explicit SR_WideMaskLine(int width = 0) { Resize(width); }

    void Resize(int width);
    int GetWidth() const { return m_width; }
    int GetRow() const { return m_row; }
    int GetLeft() const { return m_left; }
    int GetRight() const { return m_right; }

    // Clears the parity of the pixels changed since the last reset.
    void Reset(int row);
    void Touch(int a, int b)
    {
        if (a < m_left)
            m_left = a;
        if (b > m_right)
            m_right = b;
    }
    // The flips of one pixel's sample columns, gathered in registers and
    // applied to the pixel at once.
    class PixelFlips
    {
    public:
        // Flips sample rows 0 .. n - 1 (n from 1 to 16) of one column.
        void Add(int column, int n) { AddBits(kColumnBits.words[column][n]); }
        // Flips the bits of one kColumnBits entry.
        void AddBits(std::uint32_t const* flip)
        {
#if defined(__SSE2__)
            auto const* with = reinterpret_cast<__m128i const*>(flip);
            m_low = _mm_xor_si128(m_low, _mm_load_si128(with));
            m_high = _mm_xor_si128(m_high, _mm_load_si128(with + 1));
#else
            for (int i = 0; i < kWords; ++i)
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

    private:
        friend class SR_WideMaskLine;
#if defined(__SSE2__)
        __m128i m_low = _mm_setzero_si128();
        __m128i m_high = _mm_setzero_si128();
#else
        std::uint32_t m_words[kWords] = {};
#endif
    };
    // Applies the flips to pixel x.
    void Flip(int x, PixelFlips const& flips)
    {
        std::uint32_t* bits = Mark(x);
#if defined(__SSE2__)
        auto* words = reinterpret_cast<__m128i*>(bits);
        _mm_store_si128(words, _mm_xor_si128(_mm_load_si128(words), flips.m_low));
        _mm_store_si128(words + 1, _mm_xor_si128(_mm_load_si128(words + 1), flips.m_high));
#else
        for (int i = 0; i < kWords; ++i)
            bits[i] ^= flips.m_words[i];
#endif
    }
    // The parity words of pixel x, in a coverage mask's layout.
    std::uint32_t const* Parity(int x) const
    {
        return m_parity[static_cast<std::size_t>(x)].data();
    }

    // Touches the range in line and folds the parity of every changed pixel
    // into its mask.
    void CombineInto(SR_MaskLine& line) const;

private:
    struct alignas(16) PixelBits : std::array<std::uint32_t, kWords>
    {
    };

    std::uint32_t* Mark(int x)
    {
        std::size_t const i = static_cast<std::size_t>(x);
        if (!m_changed[i]) {
            m_changed[i] = 1;
            m_changedPixels.push_back(x);
        }
        return m_parity[i].data();
    }

    std::vector<PixelBits> m_parity;
    std::vector<std::uint8_t> m_changed;
    std::vector<int> m_changedPixels;
    int m_width = 0;
    int m_row = 0;
    int m_left = 0;
    int m_right = -1;
};
