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

class SR_WideMaskLine
{
public:
    static constexpr int kWords = SR_SamplingMask::kWords;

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
    // Flips sample rows 0 .. n - 1 (n from 1 to 16) of one column of pixel x.
    void FlipColumn(int x, int column, int n)
    {
        std::uint32_t* bits = Mark(x);
        std::uint32_t const* flip = ColumnBits(column, n);
#if defined(__SSE2__)
        auto* words = reinterpret_cast<__m128i*>(bits);
        auto const* with = reinterpret_cast<__m128i const*>(flip);
        _mm_store_si128(words, _mm_xor_si128(_mm_load_si128(words), _mm_load_si128(with)));
        _mm_store_si128(words + 1, _mm_xor_si128(_mm_load_si128(words + 1), _mm_load_si128(with + 1)));
#else
        for (int i = 0; i < kWords; ++i)
            bits[i] ^= flip[i];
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
    // The mask bits of rows 0 .. n - 1 of one column.
    static std::uint32_t const* ColumnBits(int column, int n);

    std::vector<PixelBits> m_parity;
    std::vector<std::uint8_t> m_changed;
    std::vector<int> m_changedPixels;
    int m_width = 0;
    int m_row = 0;
    int m_left = 0;
    int m_right = -1;
};
