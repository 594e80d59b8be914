#include "SR_WindingLine.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void SR_WindingLine::Resize(int width)
{
    m_width = width > 0 ? width : 0;
    m_slot.assign(static_cast<std::size_t>(m_width), 0);
    m_pixels.clear();
}

void SR_WindingLine::Reset(int row)
{
    for (int x : m_pixels)
        m_slot[static_cast<std::size_t>(x)] = 0;
    m_pixels.clear();
    m_row = row;
}

void SR_WindingLine::CombineInto(SR_MaskLine& line, Step const* steps, int stepCount)
{
    if (m_pixels.empty())
        return;
    m_order.assign(m_pixels.begin(), m_pixels.end());
    std::sort(m_order.begin(), m_order.end());
    line.Touch(m_order.front(), m_order.back());
    int step = 0, count = 0;
    for (int x : m_order) {
        Block const& block = m_blocks[static_cast<std::size_t>(m_slot[static_cast<std::size_t>(x)] - 1)];
        // The top line's count at each of the pixel's columns.
        alignas(16) std::int16_t top[16];
        int const base = x * 16;
        for (int k = 0; k < 16; ++k) {
            while (step < stepCount && steps[step].column <= base + k)
                count += steps[step++].delta;
            top[k] = static_cast<std::int16_t>(count);
        }
        SR_SamplingMask& mask = line[x];
        mask.Expand();
#if defined(__SSE2__)
        __m128i low = _mm_load_si128(reinterpret_cast<__m128i const*>(top));
        __m128i high = _mm_load_si128(reinterpret_cast<__m128i const*>(top + 8));
        __m128i const zero = _mm_setzero_si128();
        for (int r = 15; r >= 0; --r) {
            auto const* row = reinterpret_cast<__m128i const*>(block.rows[r]);
            low = _mm_add_epi16(low, _mm_load_si128(row));
            high = _mm_add_epi16(high, _mm_load_si128(row + 1));
            // Saturating to bytes keeps a count of zero apart from the rest.
            __m128i const bytes = _mm_packs_epi16(low, high);
            auto const zeros = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)));
            std::uint32_t const bits = ~zeros & 0xFFFFu;
            std::uint32_t& word = mask.Word(r >> 1);
            word = (word & ~(0xFFFFu << ((r & 1) * 16))) | (bits << ((r & 1) * 16));
        }
#else
        int sum[16];
        for (int k = 0; k < 16; ++k)
            sum[k] = top[k];
        for (int r = 15; r >= 0; --r) {
            std::uint32_t bits = 0;
            for (int k = 0; k < 16; ++k) {
                sum[k] += block.rows[r][k];
                if (sum[k] != 0)
                    bits |= 1u << k;
            }
            std::uint32_t& word = mask.Word(r >> 1);
            word = (word & ~(0xFFFFu << ((r & 1) * 16))) | (bits << ((r & 1) * 16));
        }
#endif
        mask.MakeFullIfComplete();
    }
}
