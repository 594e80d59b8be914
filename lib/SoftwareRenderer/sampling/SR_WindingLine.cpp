/*
 * Turns the edge pieces of a row into nonzero-rule coverage. Reset starts a row, callers add
 * differences through Mark, and CombineInto sums them with the top line's steps and writes the
 * masks. The blocks outlive both Reset and Resize and are cleared when Mark hands them out again.
 */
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
    // The step index below only moves forward, so the pixels must be visited from left to right,
    // not in the order they were marked.
    m_order.assign(m_pixels.begin(), m_pixels.end());
    std::sort(m_order.begin(), m_order.end());
    line.Touch(m_order.front(), m_order.back());
    int step = 0, count = 0;
    for (int x : m_order) {
        Block const& block = m_blocks[static_cast<std::size_t>(m_slot[static_cast<std::size_t>(x)] - 1)];
        // The top line's count at each of the pixel's columns.
        alignas(16) std::int8_t top[16];
        int const base = x * 16;
        for (int k = 0; k < 16; ++k) {
            // Steps in skipped pixels are added up here too. For pixel 2 the columns are 32 to 47:
            // a step at 35 changes top[3] to top[15] and carries on into later pixels.
            while (step < stepCount && steps[step].column <= base + k)
                count += steps[step++].delta;
            top[k] = static_cast<std::int8_t>(count);
        }
        SR_SamplingMask& mask = line[x];
        mask.Expand();
#if defined(__SSE2__)
        __m128i sum = _mm_load_si128(reinterpret_cast<__m128i const*>(top));
        __m128i const zero = _mm_setzero_si128();
        std::uint32_t below = 0;
        // The sum runs from the top row down, so a difference stored for n = 3 lies in row 2 and
        // counts for rows 2, 1 and 0.
        for (int r = 15; r >= 0; --r) {
            sum = _mm_add_epi8(sum, _mm_load_si128(reinterpret_cast<__m128i const*>(block.rows[r])));
            auto const zeros = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(sum, zero)));
            std::uint32_t const bits = ~zeros & 0xFFFFu;
            // Rows r and r - 1 share a word, the odd row in its high half.
            if (r & 1) {
                below = bits << 16;
            } else {
                mask.Word(r >> 1) = below | bits;
            }
        }
#else
        std::uint8_t sum[16];
        for (int k = 0; k < 16; ++k)
            sum[k] = static_cast<std::uint8_t>(top[k]);
        std::uint32_t below = 0;
        for (int r = 15; r >= 0; --r) {
            std::uint32_t bits = 0;
            for (int k = 0; k < 16; ++k) {
                sum[k] = static_cast<std::uint8_t>(sum[k] + static_cast<std::uint8_t>(block.rows[r][k]));
                if (sum[k] != 0)
                    bits |= 1u << k;
            }
            if (r & 1)
                below = bits << 16;
            else
                mask.Word(r >> 1) = below | bits;
        }
#endif
        // All eight words were overwritten above, so nothing of the mask's earlier coverage
        // remains.
        mask.MakeFullIfComplete();
    }
}
