#include "SR_WideMaskLine.h"

#include "SR_WideSamplingMask.h"

namespace {

struct alignas(16) SR_ColumnBitsTable
{
    // [column][n]: rows 0 .. n - 1 of the column, n from 0 to 16.
    std::uint32_t words[16][17][SR_WideMaskLine::kWords] = {};

    SR_ColumnBitsTable()
    {
        for (int column = 0; column < 16; ++column)
            for (int n = 0; n <= 16; ++n)
                for (int row = 0; row < n; ++row)
                    words[column][n][row >> 1] |= 1u << ((row & 1) * 16 + column);
    }
};

SR_ColumnBitsTable const s_columnBitsTable;

} // namespace

std::uint32_t const* SR_WideMaskLine::ColumnBits(int column, int n)
{
    return s_columnBitsTable.words[column][n];
}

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
    if (m_left > m_right)
        return;
    line.Touch(m_left, m_right);
    for (int x : m_changedPixels)
        SR_WideSamplingMask::CombineWithMask(Parity(x), line[x]);
}
