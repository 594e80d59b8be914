#include "SR_WideMaskLine.h"

#include "SR_WideSamplingMask.h"

void SR_WideMaskLine::Resize(int width)
{
    m_width = width > 0 ? width : 0;
    m_differences.assign(static_cast<std::size_t>(m_width), PixelDifferences{});
    m_changed.assign(static_cast<std::size_t>(m_width), 0);
    m_changedPixels.clear();
    m_left = 0;
    m_right = -1;
}

void SR_WideMaskLine::Reset(int row)
{
    for (int x : m_changedPixels) {
        m_differences[static_cast<std::size_t>(x)] = PixelDifferences{};
        m_changed[static_cast<std::size_t>(x)] = 0;
    }
    m_changedPixels.clear();
    m_left = INT_MAX;
    m_right = -INT_MAX;
    m_row = row;
}

void SR_WideMaskLine::Parity(int x, std::uint32_t* words) const
{
    PixelDifferences const& d = m_differences[static_cast<std::size_t>(x)];
    std::uint32_t below = 0;
    for (int r = 15; r >= 0; r -= 2) {
        // Rows r and r - 1 share a word, row r in its high half.
        std::uint32_t const high = below ^ d[static_cast<std::size_t>(r)];
        below = high ^ d[static_cast<std::size_t>(r - 1)];
        words[r >> 1] = (high << 16) | below;
    }
}

void SR_WideMaskLine::CombineInto(SR_MaskLine& line) const
{
    if (m_left > m_right)
        return;
    line.Touch(m_left, m_right);
    std::uint32_t parity[SR_SamplingMask::kWords];
    for (int x : m_changedPixels) {
        Parity(x, parity);
        SR_WideSamplingMask::CombineWithMask(parity, line[x]);
    }
}
