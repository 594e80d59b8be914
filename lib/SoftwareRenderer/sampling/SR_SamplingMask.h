#pragma once
// The coverage of one pixel on a 16 x 16 sample grid: full, empty, or
// partial with 16 rows of 16 bits, two rows a word. Bit k of a row is sample
// column k (column 0 at the pixel's left); row 0 is the lowest sample row.
// Full and empty masks carry no bits, so most pixels cost one byte of work.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The set bits of eight words.
inline int SR_CountBits8(std::uint32_t const* words);

class SR_SamplingMask
{
public:
    enum State : std::uint8_t { kFull = 0, kEmpty = 1, kPartial = 2 };
    static constexpr int kSize = 16;
    static constexpr int kWords = 8;
    static constexpr std::uint32_t kAllBits = 0xFFFFFFFFu;

    bool IsFull() const { return m_state == kFull; }
    bool IsEmpty() const { return m_state == kEmpty; }
    bool IsPartial() const { return m_state == kPartial; }
    State GetState() const { return m_state; }
    void SetFull() { m_state = kFull; }
    void SetEmpty() { m_state = kEmpty; }
    // Partial with the bits as they stand.
    void SetPartial() { m_state = kPartial; }

    // Set bits; 256 when full, 0 when empty.
    int Area() const
    {
        if (m_state != kPartial)
            return m_state == kFull ? 256 : 0;
        return SR_CountBits8(m_bits);
    }
    // Area() / 256.
    float Coverage() const { return Area() * (1.0f / 256.0f); }

    void Add(SR_SamplingMask const& m)
    {
        if (m_state == kFull || m.m_state == kEmpty)
            return;
        if (m_state == kEmpty || m.m_state == kFull) {
            *this = m;
            return;
        }
        for (int i = 0; i < kWords; ++i)
            m_bits[i] |= m.m_bits[i];
    }
    void Intersect(SR_SamplingMask const& m);
    // Removes m's samples.
    void ClipWith(SR_SamplingMask const& m);
    // Full unless t is above the coverage, else empty.
    void Threshold(float t);
    // Keeps about alpha x 256 of the samples, in a scattered pattern that
    // changes with every call (the process-wide order counter).
    void SetTransparancy(float alpha);
    // Empty becomes full, full empty, partial bits negated.
    void Invert();
    // A full or empty mask becomes partial with all or no bits.
    void Expand()
    {
        if (m_state == kFull)
            SetAll(kAllBits);
        else if (m_state == kEmpty)
            SetAll(0);
        m_state = kPartial;
    }
    // A partial mask of all bits becomes full; true when the mask is full.
    bool MakeFullIfComplete()
    {
        if (m_state == kPartial && AllBits())
            m_state = kFull;
        return m_state == kFull;
    }

    // Entry n has the low n bits of each 16-bit row set (n from 0 to 16).
    static std::uint32_t LastColumnMask(int n) { return ((1u << n) - 1u) * 0x00010001u; }
    // Columns 0 to n - 1.
    void SetLastColumn(int n);
    // Columns n to 15.
    void SetLastColumnRight(int n);
    void AddLastColumnRight(int n);
    void ClearLastColumnRight(int n);

    std::uint32_t Word(int i) const { return m_bits[i]; }
    std::uint32_t const* Words() const { return m_bits; }
    std::uint32_t& Word(int i) { return m_bits[i]; }
    bool Bit(int row, int column) const
    {
        return m_state == kFull ||
               (m_state == kPartial && ((m_bits[row >> 1] >> ((row & 1) * 16 + column)) & 1u));
    }

    // Set bits of a word, without relying on a population-count instruction.
    static int BitCount(std::uint32_t w)
    {
        w = w - ((w >> 1) & 0x55555555u);
        w = (w & 0x33333333u) + ((w >> 2) & 0x33333333u);
        w = (w + (w >> 4)) & 0x0F0F0F0Fu;
        return static_cast<int>((w * 0x01010101u) >> 24);
    }

private:
    void SetAll(std::uint32_t value)
    {
        for (std::uint32_t& w : m_bits)
            w = value;
    }
    // Stops at the first word with a clear bit: most partial masks have one
    // low down.
    bool AllBits() const
    {
        for (std::uint32_t w : m_bits)
            if (w != kAllBits)
                return false;
        return true;
    }

    std::uint32_t m_bits[kWords] = {};
    State m_state = kEmpty;
};

#if defined(__SSE2__)
// The set bits of a mask's two halves in registers.
inline int SR_CountBits8(__m128i low, __m128i high)
{
    // Bit counts per byte of both halves, summed by the byte-sum
    // instruction: a few instructions instead of eight word counts.
    auto const count = [](__m128i v) {
        v = _mm_sub_epi8(v, _mm_and_si128(_mm_srli_epi64(v, 1), _mm_set1_epi8(0x55)));
        v = _mm_add_epi8(_mm_and_si128(v, _mm_set1_epi8(0x33)),
                         _mm_and_si128(_mm_srli_epi64(v, 2), _mm_set1_epi8(0x33)));
        return _mm_and_si128(_mm_add_epi8(v, _mm_srli_epi64(v, 4)), _mm_set1_epi8(0x0F));
    };
    __m128i const sums = _mm_sad_epu8(_mm_add_epi8(count(low), count(high)), _mm_setzero_si128());
    return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
}
#endif

inline int SR_CountBits8(std::uint32_t const* words)
{
#if defined(__SSE2__)
    return SR_CountBits8(_mm_loadu_si128(reinterpret_cast<__m128i const*>(words)),
                         _mm_loadu_si128(reinterpret_cast<__m128i const*>(words + 4)));
#else
    int area = 0;
    for (int i = 0; i < SR_SamplingMask::kWords; ++i)
        area += SR_SamplingMask::BitCount(words[i]);
    return area;
#endif
}
