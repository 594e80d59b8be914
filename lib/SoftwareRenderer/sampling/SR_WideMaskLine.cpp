/*
 * Holds one row's sample parity between Reset and CombineInto. Resize must be followed by Reset
 * before the first Touch, because Touch only widens the range and would keep Resize's left end of
 * 0.
 */
#include "SR_WideMaskLine.h"

#include "SR_WideSamplingMask.h"

void SR_WideMaskLine::Resize(int width)
{
    m_width = width > 0 ? width : 0;
    m_parity.assign(static_cast<std::size_t>(m_width), PixelBits{});
    m_changed.assign(static_cast<std::size_t>(m_width), 0);
    m_changedPixels.clear();
    m_left = 0;
    m_right = -1;
}

void SR_WideMaskLine::Reset(int row)
{
    for (int x : m_changedPixels) {
        m_parity[static_cast<std::size_t>(x)] = PixelBits{};
        m_changed[static_cast<std::size_t>(x)] = 0;
    }
    m_changedPixels.clear();
    m_left = INT_MAX;
    m_right = -INT_MAX;
    m_row = row;
}

void SR_WideMaskLine::CombineInto(SR_MaskLine& line) const
{
    // Flip marks pixels but does not widen the range: without a Touch, marked pixels are not
    // combined.
    if (m_left > m_right)
        return;
    line.Touch(m_left, m_right);
    for (int x : m_changedPixels)
        SR_WideSamplingMask::CombineWithMask(Parity(x), line[x]);
}
